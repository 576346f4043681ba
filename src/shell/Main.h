#pragma once
// The start routine of the main program.
int Main(int argc, char** argv);
