/*
 * Replaces rand() for the whole test program. While a ScriptedRand is active, rand() returns its
 * values in order, then repeats the last value for scripts made by always(), or returns 0 and
 * counts an overrun. With none active, it calls the next rand() the dynamic linker finds. The
 * script lives in one module-level pointer owned by whichever object has active set, and every
 * call bumps draws.
 */
#include "support/scripted_rand.h"

#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>

namespace
{
struct Script
{
	std::vector<int> values;
	bool repeat_last = false;
	size_t next = 0;
	int overrun = 0;
};

Script *current = nullptr;
int draws = 0;

int real_rand()
{
	typedef int (*RandFn)();
	// Looked up once on the first unscripted draw; RTLD_NEXT skips this program's own rand(),
	// which would otherwise call itself.
	static RandFn fn = reinterpret_cast<RandFn>(dlsym(RTLD_NEXT, "rand"));
	return fn();
}
} // namespace

// The test program's own rand() takes precedence over the C library's for
// every caller linked into it, the game's code included.
extern "C" int rand()
{
	++draws;
	if (!current)
		return real_rand();
	if (current->next < current->values.size())
		return current->values[current->next++];
	if (current->repeat_last && !current->values.empty())
		return current->values.back();
	++current->overrun;
	return 0;
}

ScriptedRand::ScriptedRand(std::vector<int> values)
{
	if (current)
		throw std::logic_error("only one ScriptedRand may be active");
	current = new Script{std::move(values)};
	active = true;
}

ScriptedRand ScriptedRand::always(int value)
{
	ScriptedRand script(std::vector<int>{value});
	// Set through current after construction; the returned object is moved out, so the flag stays
	// with the live script.
	current->repeat_last = true;
	return script;
}

ScriptedRand::ScriptedRand(ScriptedRand &&other) noexcept : active(other.active)
{
	// Only the object still active deletes the script, so a moved-from copy's destructor leaves it
	// alone.
	other.active = false;
}

ScriptedRand::~ScriptedRand()
{
	if (active)
	{
		delete current;
		current = nullptr;
	}
}

int ScriptedRand::used() const
{
	return active ? static_cast<int>(current->next) : 0;
}

int ScriptedRand::overrun() const
{
	return active ? current->overrun : 0;
}

void reset_rand_count()
{
	draws = 0;
}

int rand_count()
{
	return draws;
}
