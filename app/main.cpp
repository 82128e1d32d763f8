/*
 * Passes the arguments after the program name to Run, whose result becomes the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return vorn::app::Run(std::vector<std::string>(argv + 1, argv + argc)); }
