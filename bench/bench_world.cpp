// Timings of the outdoor generator and of whole worlds with their buildings.
//   cmake -S . -B build -DOSTRIVALE_BENCH=ON
//   cmake --build build --target bench_world && build/bench/bench_world
#include "sdk/sdk.h"
#include "world/world.h"
#include "world/world_generator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

static void generate_world_cells(benchmark::State &state)
{
	const int size = static_cast<int>(state.range(0));
	srand(1);
	for (auto _ : state)
	{
		int num_buildings = 0;
		WorldTile *tiles = generate_world(size, size, &num_buildings);
		benchmark::DoNotOptimize(tiles);
		delete[] tiles;
	}
}
BENCHMARK(generate_world_cells)->Arg(60)->Arg(100)->Unit(benchmark::kMicrosecond);

// The whole 60 x 60 world as the game makes it: cells, World, six buildings,
// then its destruction. The sprites' images are decoded once by the resource
// manager and cached, so the loop measures the world itself.
static void create_whole_world(benchmark::State &state)
{
	CL_GraphicContext gc;
	CL_ResourceManager resources;
	resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml");
	srand(1);
	delete create_world(gc, &resources, 60, 60);
	for (auto _ : state)
	{
		World *world = create_world(gc, &resources, 60, 60);
		benchmark::DoNotOptimize(world);
		delete world;
	}
}
BENCHMARK(create_whole_world)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
