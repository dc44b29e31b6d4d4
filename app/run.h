#pragma once

#include "sdk/sdk.h"

#include <string>

class World;
class Player;

const int WORLD_WIDTH = 60;
const int WORLD_HEIGHT = 60;
const int VIEW_WIDTH = 672;
const int VIEW_HEIGHT = 480;
const int SCREEN_CENTER_X = 400;

// The side panel right of the view: each text centred on PANEL_CENTER_X, on
// these baselines from the top: the name, hit points, secondary points and
// experience.
const int PANEL_CENTER_X = 736;
const int PANEL_NAME_Y = 45;
const int PANEL_HIT_POINTS_Y = 100;
const int PANEL_SECONDARY_POINTS_Y = 155;
const int PANEL_EXPERIENCE_Y = 210;

// The message log under the view: its lines from LOG_X, the newest on
// LOG_TOP_Y and each older one LOG_LINE_SPACING lower.
const int LOG_X = 5;
const int LOG_TOP_Y = 495;
const int LOG_LINE_SPACING = 15;

// The name screens: the entry's label ends at NAME_LABEL_RIGHT_X and the
// typed name starts at NAME_TEXT_X, both on NAME_ENTRY_Y; the rejection's
// lines are centred on the screen.
const int NAME_LABEL_RIGHT_X = 390;
const int NAME_TEXT_X = 410;
const int NAME_ENTRY_Y = 280;
const int REJECTION_FIRST_Y = 210;
const int REJECTION_SECOND_Y = 240;
const int REJECTION_NAME_Y = 300;
const int FRAME_DELAY_COUNT = 500000;

// The name entry screen takes text while the name is shorter than this.
const int MAX_NAME_LENGTH = 16;
// A turn's target before its key is looked up; no cell has this coordinate.
const int NO_TARGET = -100;

// Windows virtual-key codes the game acts on by name.
const int KEY_BACKSPACE = 8;
const int KEY_ENTER = 13;
const int KEY_ESCAPE = 27;

class Run
{
public:
	Run(CL_DisplayWindow &window, CL_ResourceManager &resources);
	~Run();
	Run(const Run &) = delete;
	Run &operator=(const Run &) = delete;

	void main_loop();
	void on_quit();

	void enter_name(CL_ResourceManager *resources);
	void reject_name(CL_ResourceManager *resources);
	void on_key_down(const CL_InputEvent &event, const CL_InputState &state);
	void do_turn(const CL_InputEvent &event);
	void player_action(int x, int y);

	// The frame loop's start-cell scan: the player stands on the start cell.
	// Throws CL_Exception when the map has none.
	void place_player();

	// Read access for tests and tools.
	World *get_world() const { return world; }
	Player *get_player() const { return player; }
	bool is_quit() const { return quit; }
	bool is_name_done() const { return name_done; }
	bool is_entering_name() const { return entering_name; }
	const std::string &get_typed_name() const { return typed_name; }

private:
	World *world;
	CL_ResourceManager *resources;
	Player *player = nullptr;
	bool quit = false;
	bool name_done = false;
	bool entering_name = true;
	std::string typed_name;
	CL_DisplayWindow window;
};
