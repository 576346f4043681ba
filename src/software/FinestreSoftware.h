#pragma once
// Connects the software windows to the main window's commands: the
// download, and the software archive's save and restore.
class Applicazione;
class Collegamento;
class Comandi;
class InoltroProgFlash;

void CollegoSoftware(Comandi& comandi, Applicazione& app, Collegamento& collegamento, InoltroProgFlash& inoltro);
