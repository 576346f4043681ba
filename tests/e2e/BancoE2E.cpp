/*
 * Builds a throwaway program folder, ties its COM1 to the simulator and runs the copied
 * executables there as child processes. The constructor stops at the first setup step that reports
 * a failure and keeps the reason in errore_, so a test asks pronto() before it starts a program.
 * The log readers then show what crossed the line.
 */
#include "BancoE2E.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

BancoE2E::BancoE2E()
{
    if (!dir_.isValid()) {
        errore_ = QStringLiteral("no temporary folder");
        return;
    }
    // The program folder is the executable's own folder, so the executable
    // is copied, not linked. The data files shipped beside it come along;
    // the settings files it writes itself do not.
    const QFileInfo vork(QStringLiteral(VORK_BIN));
    for (const QFileInfo& programma : {vork, QFileInfo(QStringLiteral(VORK_UTILITA_BIN))}) {
        const QString copia = dir_.filePath(programma.fileName());
        if (!QFile::copy(programma.filePath(), copia)) {
            errore_ = QStringLiteral("cannot copy %1").arg(programma.filePath());
            return;
        }
        QFile::setPermissions(copia, QFile::permissions(copia) | QFile::ExeOwner);
    }
    const QDir bin = vork.dir();
    for (const QString& nome : bin.entryList({QStringLiteral("*.INI")}, QDir::Files)) {
        // The comparison ignores case, so a config.ini is left behind as well.
        if (nome.compare(u"CONFIG.INI", Qt::CaseInsensitive) == 0 || nome.compare(u"VORK.INI", Qt::CaseInsensitive) == 0)
            continue;
        QFile::copy(bin.filePath(nome), dir_.filePath(nome));
    }
    // The link is tried only once the pseudo-terminal is open; whichever step fails leaves its
    // reason in errore_.
    if (!sim_.AproPseudoTerminale(&errore_) || !sim_.Collego(dir_.filePath(QStringLiteral("COM1")), &errore_))
        return;
    sim_.AvvioTempoReale();
}

BancoE2E::~BancoE2E()
{
    // Children are ended here, while the folder and simulator they use still exist; each gets up
    // to 5 seconds to go.
    for (auto& p : processi_) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

bool BancoE2E::pronto(QString* perche) const
{
    *perche = errore_;
    return errore_.isEmpty();
}

QProcess& BancoE2E::AvvioVork()
{
    return Avvio(QStringLiteral(VORK_BIN));
}

QProcess& BancoE2E::AvvioUtilita()
{
    return Avvio(QStringLiteral(VORK_UTILITA_BIN));
}

QProcess& BancoE2E::Avvio(const QString& eseguibile)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(dir_.path());
    // Only the file name is kept, so the copy in the folder runs, not the built executable.
    p->setProgram(dir_.filePath(QFileInfo(eseguibile).fileName()));
    p->start();
    // The list holds pointers, so references handed out earlier stay valid as it grows.
    processi_.push_back(std::move(p));
    return *processi_.back();
}

QList<QByteArray> BancoE2E::trameRicevute() const
{
    QList<QByteArray> r;
    // Frames come whole, with their STX and ETX.
    for (const ecusim::Voce& v : sim_.registro().filtro(ecusim::Voce::Ricevuta))
        r << v.dati;
    return r;
}

QList<ecusim::Voce> BancoE2E::trameInviate(char lettera) const
{
    return sim_.registro().filtro(ecusim::Voce::Inviata, lettera);
}
