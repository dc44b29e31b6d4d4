// Keyboard: SDL keys as Windows virtual-key codes, and the key and its text
// merged into one event.
#include "sdk/sdk_impl.h"

// The scancode is checked before the keycode, and any key no case matches gives 0.
int sdk_virtual_key(SDL_Keycode key, SDL_Scancode scancode)
{
	// The keypad keeps its own codes whatever NumLock says.
	switch (scancode)
	{
	case SDL_SCANCODE_KP_0: return 96;
	case SDL_SCANCODE_KP_1: return 97;
	case SDL_SCANCODE_KP_2: return 98;
	case SDL_SCANCODE_KP_3: return 99;
	case SDL_SCANCODE_KP_4: return 100;
	case SDL_SCANCODE_KP_5: return 101;
	case SDL_SCANCODE_KP_6: return 102;
	case SDL_SCANCODE_KP_7: return 103;
	case SDL_SCANCODE_KP_8: return 104;
	case SDL_SCANCODE_KP_9: return 105;
	default: break;
	}
	// Letters come out in upper case whatever the shift state: 'q' gives 'Q', 81.
	if (key >= 'a' && key <= 'z')
		return key - 'a' + 'A';
	if (key >= '0' && key <= '9')
		return key;
	// Keypad keycodes that the scancode switch let through land on the same 97..105 codes: KP_4
	// gives 97 + 3 = 100, which relies on SDL numbering KP_1..KP_9 in a row.
	if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
		return 97 + (key - SDLK_KP_1);
	// F5 gives 112 + 4 = 116; F13..F24 carry on from 124.
	if (key >= SDLK_F1 && key <= SDLK_F12)
		return 112 + (key - SDLK_F1);
	if (key >= SDLK_F13 && key <= SDLK_F24)
		return 124 + (key - SDLK_F13);

	switch (key)
	{
	// KP_0 sits outside the KP_1..KP_9 range above, so it needs its own case to reach 96.
	case SDLK_KP_0: return 96;
	case SDLK_BACKSPACE: return 8;
	case SDLK_TAB: return 9;
	case SDLK_CLEAR: return 12;
	case SDLK_RETURN:
	case SDLK_RETURN2:
	case SDLK_KP_ENTER: return 13;
	case SDLK_LSHIFT:
	case SDLK_RSHIFT: return 16;
	case SDLK_LCTRL:
	case SDLK_RCTRL: return 17;
	case SDLK_LALT:
	case SDLK_RALT: return 18;
	case SDLK_PAUSE: return 19;
	case SDLK_CAPSLOCK: return 20;
	case SDLK_ESCAPE: return 27;
	case SDLK_SPACE: return 32;
	case SDLK_PAGEUP: return 33;
	case SDLK_PAGEDOWN: return 34;
	case SDLK_END: return 35;
	case SDLK_HOME: return 36;
	case SDLK_LEFT: return 37;
	case SDLK_UP: return 38;
	case SDLK_RIGHT: return 39;
	case SDLK_DOWN: return 40;
	case SDLK_SELECT: return 41;
	case SDLK_EXECUTE: return 43;
	case SDLK_PRINTSCREEN: return 44;
	case SDLK_INSERT: return 45;
	case SDLK_DELETE: return 46;
	case SDLK_HELP: return 47;
	case SDLK_LGUI: return 91;
	case SDLK_RGUI: return 92;
	case SDLK_APPLICATION: return 93;
	case SDLK_SLEEP: return 95;
	case SDLK_KP_MULTIPLY: return 106;
	case SDLK_KP_PLUS: return 107;
	case SDLK_KP_MINUS: return 109;
	case SDLK_KP_PERIOD:
	case SDLK_KP_DECIMAL: return 110;
	case SDLK_KP_DIVIDE: return 111;
	case SDLK_NUMLOCKCLEAR: return 144;
	case SDLK_SCROLLLOCK: return 145;
	case SDLK_SEMICOLON: return 186;
	case SDLK_EQUALS:
	case SDLK_PLUS: return 187;
	case SDLK_COMMA: return 188;
	case SDLK_MINUS: return 189;
	case SDLK_PERIOD: return 190;
	case SDLK_SLASH: return 191;
	case SDLK_BACKQUOTE: return 192;
	case SDLK_LEFTBRACKET: return 219;
	case SDLK_BACKSLASH: return 220;
	case SDLK_RIGHTBRACKET: return 221;
	case SDLK_QUOTE: return 222;
	default: return 0;
	}
}

bool SdkKeyMerger::feed(const SDL_Event &event)
{
	// A key-down is held back rather than queued, since its text event may come next; a second
	// key-down first queues the earlier one with no text, as keys such as arrows never send any.
	if (event.type == SDL_KEYDOWN)
	{
		if (has_pending)
			ready.push_back(pending);
		pending = CL_InputEvent();
		pending.id = sdk_virtual_key(event.key.keysym.sym, event.key.keysym.scancode);
		// Only records whether the press repeats: 1 for an auto-repeat, 0 for the first press.
		pending.repeat_count = event.key.repeat ? 1 : 0;
		has_pending = true;
		return true;
	}
	if (event.type == SDL_TEXTINPUT)
	{
		if (has_pending)
		{
			// The text completes the pending key, so key and character reach listeners as one
			// event.
			pending.str = event.text.text;
			ready.push_back(pending);
			has_pending = false;
		}
		else
		{
			// Text that no key-down announced (an input method): text only.
			CL_InputEvent text_only;
			text_only.str = event.text.text;
			ready.push_back(text_only);
		}
		return true;
	}
	// False leaves any other event to the caller.
	return false;
}

std::vector<CL_InputEvent> SdkKeyMerger::take_ready()
{
	std::vector<CL_InputEvent> out;
	// Swapping hands over the queue and leaves it empty; a pending key stays held so text arriving
	// in a later feed can still join it.
	out.swap(ready);
	return out;
}

std::vector<CL_InputEvent> SdkKeyMerger::take()
{
	// Also flushes the pending key, so text that comes after this call arrives as a text-only
	// event.
	if (has_pending)
		ready.push_back(pending);
	has_pending = false;
	return take_ready();
}

// ---------------------------------------------------------------- input devices

CL_InputDevice::CL_InputDevice() : key_down(std::make_shared<CL_Signal_v2<const CL_InputEvent &, const CL_InputState &>>()) {}

CL_Signal_v2<const CL_InputEvent &, const CL_InputState &> &CL_InputDevice::sig_key_down()
{
	return *key_down;
}

CL_InputContext::CL_InputContext() : keyboard(std::make_shared<CL_InputDevice>()) {}

CL_InputDevice &CL_InputContext::get_keyboard(int)
{
	// The index is ignored: every call returns the same keyboard device.
	return *keyboard;
}
