/*
 * Hands the arguments to cli::Run and exits with its answer.
 */
#include "cli/command_line.h"

int main(int argc, char** argv) { return cli::Run(argc, argv); }
