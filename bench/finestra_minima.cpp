// The yardstick of the benchmarks: a minimal Qt window whose one label
// changes its text ten times a second, as a value box does (bench/cpu-vork).
// Given a port, it opens it before it shows itself, as the main program
// does (bench/avvio-vork).
//
//   finestra_minima [serial port]
#include <QApplication>
#include <QLabel>
#include <QSerialPort>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel etichetta;
    etichetta.setAlignment(Qt::AlignCenter);
    etichetta.resize(200, 40);
    QSerialPort porta;
    if (argc > 1) {
        porta.setPortName(QString::fromLocal8Bit(argv[1]));
        porta.setBaudRate(QSerialPort::Baud38400);
        porta.open(QIODevice::ReadWrite);
    }
    etichetta.show();
    int n = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { etichetta.setText(QString::number(800 + (n++ * 37) % 5000)); });
    tick.start(100);
    return app.exec();
}
