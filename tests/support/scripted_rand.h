// Test support: scripts the values of the C library's rand() and counts draws.
// While a ScriptedRand is alive, rand() returns its values in order; without
// one, rand() is the C library's own generator (seeded with srand as usual).
#pragma once

#include <initializer_list>
#include <vector>

class ScriptedRand
{
public:
	explicit ScriptedRand(std::vector<int> values);
	// A script that answers every draw with the same value.
	static ScriptedRand always(int value);
	~ScriptedRand();
	ScriptedRand(const ScriptedRand &) = delete;
	ScriptedRand &operator=(const ScriptedRand &) = delete;
	ScriptedRand(ScriptedRand &&other) noexcept;

	// Draws taken from the script so far.
	int used() const;
	// Draws asked for after the script ran out (each answered with 0).
	int overrun() const;

private:
	ScriptedRand() = default;
	bool active = false;
};

// Counts every rand() call, scripted or not, since the last reset.
void reset_rand_count();
int rand_count();
