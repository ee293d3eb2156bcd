#include "app/App.h"

int main(int argc, char** argv) { return sw::runApp(argc, argv); }
