// The yardstick for the live window's CPU share: a minimal Qt window whose
// one label changes its text ten times a second, as a value box does.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel etichetta;
    etichetta.setAlignment(Qt::AlignCenter);
    etichetta.resize(200, 40);
    etichetta.show();
    int n = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { etichetta.setText(QString::number(800 + (n++ * 37) % 5000)); });
    tick.start(100);
    return app.exec();
}
