#pragma once
// A bench for whole-program runs: a temporary program folder holding a copy
// of the real Vork and Utilita_VORK executables and their shipped data files, whose COM1 is a
// link to the ECU simulator's pseudo-terminal. The simulator runs in this
// process on real time, so the test reads its log directly; Vork runs
// offscreen as a child process.
#include <ecusim/Centralina.h>

#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class BancoE2E {
public:
    BancoE2E();
    ~BancoE2E();
    BancoE2E(const BancoE2E&) = delete;
    BancoE2E& operator=(const BancoE2E&) = delete;

    // False, with the reason, when the folder or the simulator could not be set up.
    bool pronto(QString* perche) const;

    ecusim::Centralina& centralina() { return sim_; }
    QString cartella() const { return dir_.path(); }
    QString percorso(const QString& nome) const { return dir_.filePath(nome); }

    // Starts one more Vork in the program folder; the bench ends it.
    QProcess& AvvioVork();
    // Starts one more Utilita_VORK in the program folder; the bench ends it.
    QProcess& AvvioUtilita();

    // What crossed the line, from the simulator's log.
    QList<QByteArray> trameRicevute() const;
    QList<ecusim::Voce> trameInviate(char lettera = 0) const;

private:
    QProcess& Avvio(const QString& eseguibile);

    QTemporaryDir dir_;
    ecusim::Centralina sim_;
    QString errore_;
    std::vector<std::unique_ptr<QProcess>> processi_;
};
