// Under LeakSanitizer: memory that SDL, its drivers and fontconfig keep for
// the life of the process is theirs, not the game's.
extern "C" const char *__lsan_default_suppressions()
{
	return "leak:libSDL2\n"
		   "leak:libfontconfig\n"
		   "leak:libdbus\n"
		   "leak:libX11\n"
		   "leak:libasound\n";
}
