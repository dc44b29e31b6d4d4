// The program's entry: registers program_main with the platform layer, whose
// own entry point calls it with the command-line words.
#include "app/application.h"

CL_ClanApplication clan_application(program_main);
