/*
 * Runs the program with Form1 as main window and returns RunProgram's exit code.
 */
#include "Principale.h"
#include "RunProgram.h"

int main(int, char* argv[])
{
    return RunProgram(argv[0], Form1);
}
