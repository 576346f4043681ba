// ecusim: plays the ECU's side of the serial line, so that Vork can be tried
// and tested without an ECU. See README.md beside this file.
#include "Centralina.h"
#include "Comandi.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace ecusim;

namespace {

// A connected socket pair: the signal handler writes to [1], and the event loop watches [0].
int segnale[2] = {-1, -1};

void allArrivo(int)
{
    // A signal handler may call only async-signal-safe functions. write() is one and Qt's calls
    // are not, so the handler just sends a byte and leaves the quitting to the event loop.
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(segnale[1], &c, 1);
}

void stampo(const QString& testo)
{
    if (testo.isEmpty())
        return;
    std::fputs(testo.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is buffered in blocks; without the flush a program driving the simulator
    // would wait for answers already given.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ecusim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the ECU's side of the serial line on a pseudo-terminal (or a serial device).\n"
        "Commands on standard input; \"help\" lists them."));
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Make <path> (a program folder's COM1) a link to the pseudo-terminal."),
                                  QStringLiteral("path"));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Use the serial device <path> instead of a pseudo-terminal."),
                                    QStringLiteral("path"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Start with the EEPROM image <file> (.VRK)."),
                                   QStringLiteral("file"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("Start with the built-in image of <kind>: AFTM (default), D_OEM, "
                                                 "OEM, Q_AFTM, Q_D_OEM, Q_OEM."),
                                  QStringLiteral("kind"), QStringLiteral("AFTM"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Switch a fault on at start (repeatable): no-reply, not-ok, short, "
                                                  "garbled, late, garbage, stream-stop."),
                                   QStringLiteral("name"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Write every frame each way, with times, to <file> (\"-\": standard error)."),
                                 QStringLiteral("file"));
    const QCommandLineOption boot(QStringLiteral("boot"),
                                  QStringLiteral("Start as an ECU without software: no live frames, only a "
                                                 "download answered."));
    parser.addOptions({link, device, image, kind, fault, log, boot});
    // Ends the program by itself on --help or an unknown option, so the code below sees only valid
    // options.
    parser.process(app);

    // Gives back the exit code instead of calling exit(), so that `return fallisco(...)` still
    // destroys the locals of main.
    auto fallisco = [](const QString& testo) {
        std::fprintf(stderr, "ecusim: %s\n", testo.toLocal8Bit().constData());
        return 2;
    };

    Centralina centralina;

    // Declared outside the `if` because the log function keeps a reference to it long after that
    // block has ended.
    QFile fileLog;
    if (parser.isSet(log)) {
        const QString nome = parser.value(log);
        // For a named file the comma expression sets the name before opening. Append keeps what
        // earlier runs wrote.
        const bool aperto = nome == u"-" ? fileLog.open(stderr, QIODevice::WriteOnly)
                                         : (fileLog.setFileName(nome), fileLog.open(QIODevice::WriteOnly | QIODevice::Append));
        if (!aperto)
            return fallisco(QStringLiteral("cannot write the log %1").arg(nome));
        centralina.registro().impostoUscita([&fileLog](const QString& riga) {
            fileLog.write(riga.toLatin1() + '\n');
            // Flushed line by line, so the log can be followed live and holds the last entry even
            // if the program is killed.
            fileLog.flush();
        });
    }

    QString errore;
    // An image takes precedence: with --image the value of --kind is not even checked.
    if (parser.isSet(image)) {
        const std::optional<QByteArray> ee = LeggoVRK(parser.value(image), &errore);
        if (!ee)
            return fallisco(QStringLiteral("%1: %2").arg(parser.value(image), errore));
        centralina.CaricoImmagine(*ee);
    } else {
        const std::optional<Genere> g = GenereDaNome(parser.value(kind));
        if (!g)
            return fallisco(QStringLiteral("unknown kind %1").arg(parser.value(kind)));
        centralina.CaricoImmagine(ImmagineCampione(*g));
    }

    // The line is opened before --link is handled, because a link needs the name of the slave
    // side.
    const bool aperta = parser.isSet(device) ? centralina.AproDispositivo(parser.value(device), &errore)
                                             : centralina.AproPseudoTerminale(&errore);
    if (!aperta)
        return fallisco(errore);
    if (parser.isSet(link)) {
        if (parser.isSet(device))
            return fallisco(QStringLiteral("--link goes with a pseudo-terminal, not with --device"));
        if (!centralina.Collego(parser.value(link), &errore))
            return fallisco(errore);
    }
    for (const QString& nome : parser.values(fault)) {
        const std::optional<Guasto> g = GuastoDaNome(nome);
        // LineaChiusa is refused as a fault at start, with the same message as a name that does
        // not exist.
        if (!g || *g == Guasto::LineaChiusa)
            return fallisco(QStringLiteral("unknown fault %1").arg(nome));
        centralina.ImpostoGuasto(*g, true);
    }
    if (parser.isSet(boot))
        centralina.ImpostoAvvio(true);

    // Ctrl+C and kill end the program normally, so the link is removed.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, segnale) != 0)
        return fallisco(QStringLiteral("socketpair"));
    // The handlers are installed only now that the socket pair exists, since allArrivo writes to
    // it.
    struct sigaction sa {};
    sa.sa_handler = allArrivo;
    sigemptyset(&sa.sa_mask);
    // System calls that a signal interrupts are restarted where the system allows it, instead of
    // failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // The byte is left unread, as its arrival is enough. A signal that comes before exec() is not
    // lost: the byte waits in the socket until the loop starts.
    QSocketNotifier notificaSegnale(segnale[0], QSocketNotifier::Read);
    QObject::connect(&notificaSegnale, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    // Commands on standard input; at its end (started in the background) the
    // simulator goes on until it is stopped.
    Comandi comandi(centralina);
    // Holds the unfinished line between reads: after "he" and then "lp\nqu", "help" is carried out
    // and "qu" stays here.
    QByteArray righe;
    QSocketNotifier notificaIngresso(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notificaIngresso, &QSocketNotifier::activated, &app, [&] {
        char buf[1024];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            // At end of input the descriptor stays readable, so the notifier would fire without
            // pause if it were left on.
            notificaIngresso.setEnabled(false);
            return;
        }
        righe.append(buf, n);
        qsizetype fine;
        while ((fine = righe.indexOf('\n')) >= 0) {
            const QString riga = QString::fromLocal8Bit(righe.left(fine));
            // Removed before the command runs, together with its line feed, so the search moves on
            // to the next line.
            righe.remove(0, fine + 1);
            bool esci = false;
            stampo(comandi.Eseguo(riga, &esci));
            // Only asks the event loop to end; complete lines already in the buffer are still
            // carried out.
            if (esci)
                QCoreApplication::quit();
        }
    });

    // A pseudo-terminal's path is known only once it is open, so it comes from the line; a
    // device's path is the option itself.
    const QString dove = centralina.linea().pseudoTerminale() ? centralina.linea().slave() : parser.value(device);
    // The kind is asked of the simulator rather than taken from the option, since --image may have
    // brought another one.
    stampo(parser.isSet(link) ? QStringLiteral("ecusim: %1 linked as %2, kind %3")
                                    .arg(dove, parser.value(link), NomeGenere(centralina.GenereAttuale()))
                              : QStringLiteral("ecusim: %1, kind %2").arg(dove, NomeGenere(centralina.GenereAttuale())));

    centralina.AvvioTempoReale();
    // Commands and signals are acted on only from here. When the loop ends, main returns and its
    // locals are destroyed, which a plain kill by signal would skip.
    return app.exec();
}
