#pragma once
// Every value StatoComandi ever takes: the code of the exchange in progress,
// which picks the branch of the reply handlers and the time-out message.

constexpr int StatoLibero = -1;
constexpr int StatoLeggoEEPROM = 70;
constexpr int StatoScritturaCellaEE = 71;
constexpr int StatoLeggoRAM = 75;
constexpr int StatoScritturaCellaRAM = 76;
constexpr int StatoLetturaIniziale = 80;
constexpr int StatoCaricoMessaP = 81;
constexpr int StatoCaricoImposta = 85;
constexpr int StatoMemorTPS = 89;
constexpr int StatoLetturaAnomalie = 90;
constexpr int StatoCancellaAnomalie = 91;
constexpr int StatoSalvaInFile = 95;
constexpr int StatoProgrammazioneEE = 96;
constexpr int StatoInizializzaEE = 97;
constexpr int StatoScritturaTarga = 99;
constexpr int StatoApplicaModifica = 100;
constexpr int StatoApplicaIniziale = 101;
constexpr int StatoApplicaReset = 103;
constexpr int StatoMemorMessaP = 110;
constexpr int StatoApplicaImposta = 115;
constexpr int StatoRipristinaImposta = 116;
constexpr int StatoDefaultImposta = 119;
constexpr int StatoUscitaMessaP = 120;
constexpr int StatoAggiornoMessaP = 121;
constexpr int StatoLetturaIdent = 130;
constexpr int StatoScritturaIdent = 131;
constexpr int StatoLetturaAutoTarOff = 150;
constexpr int StatoLetturaManTarOff = 151;
constexpr int StatoCaricoMetano = 200;
constexpr int StatoMemorMetano = 201;
constexpr int StatoAggiornamentoSW = 300;

// Reply time-out of every frame, in milliseconds.
constexpr int IntervalloRisposta = 5000;
// Link watchdog: live frames stopped for this long mean the link is lost.
constexpr int IntervalloWatchdog = 4000;
