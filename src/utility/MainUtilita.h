#pragma once
// The start routine of the companion utility Utilita_VORK.
int Main(int argc, char** argv);
