#pragma once
// The two settings files of the program folder: CONFIG.INI [SERIALE] with
// the serial port and VORK.INI with the language, the computer type and the
// chart assignments. Keys are read and written one at a time.
class Applicazione;

// Language and computer type from VORK.INI [IMPOSTAZIONI]; a present but
// invalid value is replaced by its default, which is written back.
void LeggoImpostazioni(Applicazione& app);
// CONFIG.INI [SERIALE] into app.Config.
void LeggoConfSeriale(Applicazione& app);
// Writes CONFIG.INI with its defaults when it is missing, then reads it.
void CreoConfSeriale(Applicazione& app);
// Writes VORK.INI's first-run sections when the file is missing.
void CreoIniDefault(const Applicazione& app);
