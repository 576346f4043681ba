#pragma once
// Connects the backup and restore windows to the main window's commands.
class Applicazione;
class Collegamento;
class Comandi;

void CollegoSalvataggio(Comandi& comandi, Applicazione& app, Collegamento& collegamento);
