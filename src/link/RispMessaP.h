#pragma once
// The tuning window's reply branches of the page read and the live poll.
class Applicazione;
class Collegamento;

void RegistroRamiMessaP(Collegamento& c, const Applicazione& app);
