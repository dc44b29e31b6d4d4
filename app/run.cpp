/*
 * Drives one game. The constructor makes the world. main_loop places the player on the start cell,
 * then redraws the view, side panel and message log on every pass until quit is set. Input arrives
 * only through on_key_down, which is called during the loop's event processing: it first feeds the
 * name entry screen, then dismisses the rejection screen, and after that turns each movement key
 * into a player action followed by the world's enemy update. Both name screens are blocking loops
 * inside the first pass of main_loop and end through flags set by on_key_down.
 */
#include "app/run.h"

#include "actors/combat.h"
#include "actors/enemy.h"
#include "actors/names.h"
#include "actors/player.h"
#include "app/text_services.h"
#include "world/move_code.h"
#include "world/world.h"
#include "world/world_generator.h"

namespace
{
struct PanelLine
{
	int y;
	std::string text;
};

struct ScreenLine
{
	int y;
	std::string text;
	CL_Colorf color;
};

// A key code and the cell offset it moves the player by; since y grows downwards, up is dy = -1.
struct KeyStep
{
	int key;
	int dx;
	int dy;
};

// Arrows, the letters around S and the keypad digits around 5.
const KeyStep KEY_STEPS[] = {
	{37, -1, 0}, {65, -1, 0}, {100, -1, 0},  // left
	{38, 0, -1}, {87, 0, -1}, {104, 0, -1},  // up
	{39, 1, 0},  {68, 1, 0},  {102, 1, 0},   // right
	{40, 0, 1},  {88, 0, 1},  {98, 0, 1},    // down
	{81, -1, -1}, {103, -1, -1},             // up and left
	{69, 1, -1},  {105, 1, -1},              // up and right
	{90, -1, 1},  {97, -1, 1},               // down and left
	{67, 1, 1},   {99, 1, 1},                // down and right
};

// The empty wait of every pass; volatile keeps the compiler from deleting it.
void frame_delay()
{
	for (volatile int i = 0; i < FRAME_DELAY_COUNT; i = i + 1)
	{
	}
}

// The typed name is UTF-8: lengths count characters, not bytes.
bool is_continuation_byte(char c)
{
	// Example: 'é' is 0xC3 0xA9; 0xA9 & 0xC0 is 0x80, so only the lead byte 0xC3 is counted.
	return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int character_count(const std::string &text)
{
	int count = 0;
	for (char c : text)
		if (!is_continuation_byte(c))
			count++;
	return count;
}

void erase_last_character(std::string &text)
{
	// Trailing continuation bytes go first, then the lead byte, so one whole character is removed.
	while (!text.empty() && is_continuation_byte(text.back()))
		text.pop_back();
	if (!text.empty())
		text.pop_back();
}

// What a key typed, without the control characters some keys carry
// (Escape, Backspace, Enter): those have no picture on screen.
std::string printable_text(const std::string &text)
{
	std::string out;
	for (size_t i = 0; i < text.size(); i++)
	{
		unsigned char c = static_cast<unsigned char>(text[i]);
		// Example: 0x08 and 0x7F are dropped here.
		if (c < 0x20 || c == 0x7F)
			continue;
		// C1 controls, U+0080 to U+009F, are 0xC2 0x80..0x9F in UTF-8.
		if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
		{
			// Both bytes of the C1 control are skipped.
			i++;
			continue;
		}
		out += text[i];
	}
	return out;
}

// x at which a text of this width is centred on centre_x.
int centred_x(CL_Font &font, CL_GraphicContext &gc, const std::string &text, int centre_x)
{
	return centre_x - font.get_text_size(gc, text).width / 2;
}
} // namespace

// Only the world is made here; player stays null until main_loop calls place_player.
Run::Run(CL_DisplayWindow &window, CL_ResourceManager &resources) : resources(&resources)
{
	this->window = window;
	world = create_world(this->window.get_gc(), this->resources, WORLD_WIDTH, WORLD_HEIGHT);
	entering_name = true;
}

Run::~Run()
{
	// Deleting a null player is a no-op if main_loop never ran.
	delete player;
	delete world;
}

void Run::on_quit()
{
	quit = true;
}

void Run::place_player()
{
	bool found = false;
	for (int y = 0; y < world->get_height(); y++)
	{
		for (int x = 0; x < world->get_width(); x++)
		{
			if (world->get_tile(x, y)->get_type() == WORLD_START)
			{
				// The generator makes exactly one start; should there be more,
				// the last one wins and the earlier player is not leaked.
				delete player;
				player = new Player(x, y);
				found = true;
			}
		}
	}
	// Without a start the frame loop would have no player to draw.
	if (!found)
		throw CL_Exception("The map has no start cell: there is nowhere to put the player");
}

void Run::main_loop()
{
	quit = false;
	// Connected before anything blocks, because both name screens can only end through
	// on_key_down; the slot disconnects when main_loop returns.
	CL_Slot slot_key_down = window.get_ic().get_keyboard(0).sig_key_down().connect(this, &Run::on_key_down);

	// Must come before the first draw, which reads player.
	place_player();

	CL_Sprite plr_image(window.get_gc(), "Game/spr_player", resources);
	plr_image.set_linear_filter(false);

	name_done = false;

	while (!quit)
	{
		// The first pass blocks here: enter_name returns on Enter, and reject_name returns on the
		// next key. name_done then stops both from running again.
		if (!name_done)
		{
			enter_name(resources);
			reject_name(resources);
			name_done = true;
		}

		int px = player->get_x();
		int py = player->get_y();

		CL_GraphicContext gc = window.get_gc();
		gc.clear(CL_Colorf::black);

		world->draw(px, py, window.get_gc());

		plr_image.set_frame(0);
		// The world is drawn around the player's cell, so the player sprite sits at a fixed place:
		// the centre of the 672 by 480 view, offset up and left by half a tile.
		plr_image.draw(gc, VIEW_WIDTH / 2 - TILE_SIZE / 2, VIEW_HEIGHT / 2 - TILE_SIZE / 2);

		// Made afresh every pass; the resource manager keeps the decoded image.
		CL_Sprite border(gc, "Game/spr_border", resources);
		border.set_frame(0);
		border.set_linear_filter(false);
		border.draw(gc, 0, 0);

		CL_Font_System font = Fonts::get_instance(gc)->get_small();

		// The name line shows name 0 of the generated list, the one reject_name announced, and not
		// the typed name.
		const PanelLine panel[] = {
			{PANEL_NAME_Y, NameList::get_instance()->name_at(0)},
			{PANEL_HIT_POINTS_Y, int_to_string(player->get_hit_points())},
			{PANEL_SECONDARY_POINTS_Y, int_to_string(player->get_secondary_points())},
			{PANEL_EXPERIENCE_Y, int_to_string(player->get_experience())},
		};
		for (const PanelLine &line : panel)
			font.draw_text(gc, centred_x(font, gc, line.text, PANEL_CENTER_X), line.y, line.text, CL_Colorf::lightgreen);

		MessageLog *log = MessageLog::get_instance();
		// Index i is drawn on row MESSAGE_LOG_LINES - 1 - i, so the last entry, the newest added,
		// lands on LOG_TOP_Y and older entries go lower.
		for (int i = MESSAGE_LOG_LINES - 1; i >= 0; i--)
			font.draw_text(gc, LOG_X, LOG_TOP_Y + LOG_LINE_SPACING * (MESSAGE_LOG_LINES - 1 - i), log->get_line(i),
				CL_Colorf::white);

		frame_delay();
		window.flip(-1);
		// Lets the platform deliver pending events; this is where on_key_down and on_quit get to
		// run.
		CL_KeepAlive::process(0);
	}
}

void Run::enter_name(CL_ResourceManager *)
{
	const std::string label = "Enter Your Name:";
	typed_name.clear();
	// Loops until on_key_down clears entering_name on Enter. Each pass redraws the label,
	// right-aligned to end at NAME_LABEL_RIGHT_X, and the name typed so far.
	while (entering_name)
	{
		CL_GraphicContext gc = window.get_gc();
		gc.clear(CL_Colorf::black);
		CL_Font_System font = Fonts::get_instance(window.get_gc())->get_large();
		font.draw_text(gc, NAME_LABEL_RIGHT_X - font.get_text_size(gc, label).width, NAME_ENTRY_Y, label,
			CL_Colorf::yellow);
		font.draw_text(gc, NAME_TEXT_X, NAME_ENTRY_Y, typed_name, CL_Colorf::green);
		window.flip(-1);
		CL_KeepAlive::process(0);
	}
}

void Run::reject_name(CL_ResourceManager *)
{
	// The typed name is discarded; the player is shown name 0 of the generated list instead.
	const std::string name = NameList::get_instance()->name_at(0);
	CL_Font_System font = Fonts::get_instance(window.get_gc())->get_large();
	const ScreenLine lines[] = {
		{REJECTION_FIRST_Y, "That is a terrible name.", CL_Colorf::yellow},
		{REJECTION_SECOND_Y, "From now on, you will be known as:", CL_Colorf::yellow},
		{REJECTION_NAME_Y, name, CL_Colorf::red},
	};
	// Ends on the first key after Enter: on_key_down sees entering_name false and name_done false,
	// and sets name_done.
	while (!name_done)
	{
		CL_GraphicContext gc = window.get_gc();
		gc.clear(CL_Colorf::black);
		for (const ScreenLine &line : lines)
			font.draw_text(gc, centred_x(font, gc, line.text, SCREEN_CENTER_X), line.y, line.text, line.color);
		window.flip(-1);
		CL_KeepAlive::process(0);
	}
}

void Run::on_key_down(const CL_InputEvent &event, const CL_InputState &)
{
	if (name_done)
	{
		// Escape sets quit; do_turn then finds no step for code 27 and does nothing.
		if (event.id == KEY_ESCAPE)
			quit = true;
		do_turn(event);
		return;
	}
	// Reached only between Enter and the next key, while the rejection screen is up.
	if (!entering_name)
	{
		name_done = true;
		return;
	}
	// Backspace on an empty name falls through to the last branch, where printable_text filters
	// whatever the key typed. Text is refused once the name has MAX_NAME_LENGTH characters.
	if (event.id == KEY_ENTER)
		entering_name = false;
	else if (event.id == KEY_BACKSPACE && !typed_name.empty())
		erase_last_character(typed_name);
	else if (character_count(typed_name) < MAX_NAME_LENGTH)
		typed_name += printable_text(event.str);
}

void Run::do_turn(const CL_InputEvent &event)
{
	int x = NO_TARGET;
	int y = NO_TARGET;
	// Example: key 81 with the player at (10,10) targets (9,9), up and left.
	for (const KeyStep &step : KEY_STEPS)
	{
		if (step.key == event.id)
		{
			x = player->get_x() + step.dx;
			y = player->get_y() + step.dy;
			break;
		}
	}
	// A key with no step ends here and costs no turn, so enemies move only when the player acts.
	if (x == NO_TARGET || y == NO_TARGET)
		return;

	player_action(x, y);
	// Enemies act after the player, even when the move was refused or the player is dead.
	world->update_enemies(player);
}

void Run::player_action(int x, int y)
{
	// A dead player's keys still pass turns, because do_turn updates the enemies after this
	// returns.
	if (player->is_dead())
		return;

	switch (world->check_player_move(x, y))
	{
	case MOVE_FREE:
		player->set_x(x);
		player->set_y(y);
		break;
	case MOVE_ATTACK:
	{
		// The player stays in place and strikes the enemy standing on the target cell.
		Enemy *enemy = world->get_tile(x, y)->get_enemy();
		player_attack(player, enemy, resources);
		MessageLog *log = MessageLog::get_instance();
		// The player's own blow does not change the player's hit points, so this catches damage
		// left from an earlier enemy strike.
		if (player->get_hit_points() < 1)
		{
			log->add("You have died, dipshit");
			player->set_dead(true);
		}
		// Below 1, so an enemy at exactly 0 counts as dead. Its experience is read before
		// kill_enemy is called.
		if (enemy->get_hit_points() < 1)
		{
			log->add("You have killed the " + NameList::get_instance()->get_name(enemy->get_type() + ENEMY_NAME_OFFSET));
			log->add("You have gained " + int_to_string(enemy->get_experience()) + " experience points");
			player->add_experience(enemy->get_experience());
			world->get_tile(x, y)->kill_enemy();
		}
		break;
	}
	case MOVE_ENTER_BUILDING:
		world->enter_building(x, y, player);
		break;
	case MOVE_STAIRS_UP:
		world->go_upstairs(player);
		break;
	case MOVE_STAIRS_DOWN:
		world->go_downstairs(player);
		break;
	case MOVE_LEAVE_BUILDING:
		// Puts the player back on the return cell the world kept, then resets the world to no
		// building.
		player->set_x(world->get_return_x());
		player->set_y(world->get_return_y());
		world->set_current_building(NO_BUILDING);
		world->set_current_floor(-1);
		break;
	default:
		// Blocked, or no answer the game knows: nothing happens.
		break;
	}
}
