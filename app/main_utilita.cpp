/*
 * Passes the command line unchanged to Main, whose result becomes the exit status.
 */
#include "MainUtilita.h"

int main(int argc, char** argv)
{
    return Main(argc, argv);
}
