#pragma once
// The sans-serif font shipped inside the programs (regular and bold), so that
// captions and faces are drawn alike on every machine, whatever fonts it has.
#include <QString>

// Registers the shipped font with the font database (once) and returns its
// family name; an empty name when the resource cannot be loaded.
QString FamigliaProgramma();

// Makes the shipped font the application's font, at the size the platform
// gives. Called once at start, before the first window is built.
void UsoCarattereProgramma();
