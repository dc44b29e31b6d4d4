// The game fills the statistic tables once at start-up, before any weapon or
// enemy exists; every test program does the same before any test runs.
#include "actors/stats.h"

#include <gtest/gtest.h>

namespace
{
class StatTablesEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		init_weapon_power();
		init_weapon_durability();
		init_enemy_hit_points();
		init_enemy_experience();
	}
};

::testing::Environment *const stat_tables = ::testing::AddGlobalTestEnvironment(new StatTablesEnvironment);
} // namespace
