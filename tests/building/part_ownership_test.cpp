// Who frees the parts of a block: this program counts the arrays that are
// alive (it replaces the global array new and delete), so a part that is lost
// instead of freed shows as a count that does not return to where it was.
#include "building/block_templates.h"
#include "building/building.h"
#include "building/building_block.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> live_arrays{0};
}

void *operator new[](std::size_t size)
{
	void *memory = std::malloc(size ? size : 1);
	if (!memory)
		throw std::bad_alloc();
	++live_arrays;
	return memory;
}

void operator delete[](void *memory) noexcept
{
	if (!memory)
		return;
	--live_arrays;
	std::free(memory);
}

void operator delete[](void *memory, std::size_t) noexcept
{
	operator delete[](memory);
}

namespace
{
FloorTile *part_of(int type)
{
	FloorTile *part = new FloorTile[BLOCK_PART_TILES];
	part[0] = FloorTile(type);
	return part;
}

TEST(PartOwnershipTest, SetPartsFreesThePartsItReplaces)
{
	long before = live_arrays;
	{
		BuildingBlock block(part_of(1), part_of(2), part_of(3), part_of(4));
		EXPECT_EQ(before + 4, live_arrays);
		block.set_parts(part_of(5), nullptr, part_of(6), nullptr);
		EXPECT_EQ(before + 2, live_arrays);
		EXPECT_EQ(5, block.get_center()[0].get_type());
		EXPECT_EQ(nullptr, block.get_east());
		EXPECT_EQ(6, block.get_south()[0].get_type());
		EXPECT_EQ(nullptr, block.get_south_east());
	}
	EXPECT_EQ(before, live_arrays);
}

TEST(PartOwnershipTest, PartsGivenBackStayAliveInTheirNewSlots)
{
	long before = live_arrays;
	{
		BuildingBlock block(part_of(1), part_of(2), nullptr, nullptr);
		FloorTile *center = block.get_center();
		FloorTile *east = block.get_east();
		block.set_parts(east, nullptr, center, part_of(3));
		EXPECT_EQ(before + 3, live_arrays);
		EXPECT_EQ(2, block.get_center()[0].get_type());
		EXPECT_EQ(1, block.get_south()[0].get_type());
		EXPECT_EQ(3, block.get_south_east()[0].get_type());
	}
	EXPECT_EQ(before, live_arrays);
}

TEST(PartOwnershipTest, TurnsAndTemplatesFreeWhatTheyReplace)
{
	long before = live_arrays;
	for (int turns = 0; turns < 4; turns++)
	{
		QuadBlock4 quad;
		DoubleBlock2 pair;
		SingleBlock3 single;
		for (int k = 0; k < turns; k++)
		{
			quad.rotate90();
			pair.rotate270();
			single.rotate180();
		}
		EXPECT_EQ(before + 7, live_arrays);
	}
	EXPECT_EQ(before, live_arrays);
}
} // namespace
