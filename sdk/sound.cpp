// Sound output on SDL_mixer. A sound that was started plays to its end even
// when the game has dropped every handle to it: the channel table below keeps
// its data until the main thread sees the channel idle.
#include "sdk/sdk_impl.h"

#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

class CL_SoundData
{
public:
	explicit CL_SoundData(Mix_Chunk *chunk) : chunk(chunk) {}
	~CL_SoundData()
	{
		if (chunk)
			Mix_FreeChunk(chunk);
	}
	CL_SoundData(const CL_SoundData &) = delete;
	CL_SoundData &operator=(const CL_SoundData &) = delete;

	Mix_Chunk *chunk;  // null while no sound output is open: nothing to play
};

namespace
{
bool audio_open = false;
// What each mixer channel is playing. Only the main thread touches it; the
// mixer's own thread is never asked to free anything.
std::vector<std::shared_ptr<CL_SoundData>> channel_sounds;

// alsa-lib reports a missing sound card on stderr, line after line; the
// fallback below already says in one line that sound is off.
void quiet_alsa(const char *, int, const char *, int, const char *, ...) {}

bool open_mixer(int frequency, int latency)
{
	// The buffer closest to the latency asked for, as a power of two.
	int samples = frequency * (latency > 0 ? latency : 50) / 1000;
	int chunk = 256;
	while (chunk * 2 <= samples)
		chunk *= 2;
	return Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, chunk) == 0;
}
} // namespace

void sdk_sound_collect()
{
	if (!audio_open)
		return;
	for (size_t i = 0; i < channel_sounds.size(); ++i)
		if (channel_sounds[i] && !Mix_Playing(static_cast<int>(i)))
			channel_sounds[i].reset();
}

CL_SoundOutput::CL_SoundOutput() : CL_SoundOutput(44100, 50) {}

namespace
{
int display_setups = 0;
bool first_frame_shown = false;
bool setup_wanted = false;    // a CL_SetupSound is alive
bool setup_started = false;   // and it has started SDL's audio
CL_SoundOutput *waiting_output = nullptr;
int waiting_frequency = 0, waiting_latency = 0;

bool deferring()
{
	return display_setups > 0 && !first_frame_shown;
}
} // namespace

void sdk_display_setup_changed(int delta)
{
	display_setups += delta;
}

void sdk_sound_setup_start()
{
	setup_wanted = true;
	if (deferring())
		return;
	// Without a sound device this fails; the sound output falls back then.
	setup_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void sdk_sound_setup_stop()
{
	if (setup_started && SDL_WasInit(SDL_INIT_AUDIO))
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
	setup_started = false;
	setup_wanted = false;
}

void sdk_first_frame_presented()
{
	if (first_frame_shown)
		return;
	first_frame_shown = true;
	sdk_sound_start_deferred();
}

void sdk_sound_start_deferred()
{
	first_frame_shown = true;
	if (setup_wanted && !setup_started)
		setup_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
	if (waiting_output)
	{
		CL_SoundOutput *output = waiting_output;
		waiting_output = nullptr;
		sdk_sound_open(*output, waiting_frequency, waiting_latency);
	}
}

CL_SoundOutput::CL_SoundOutput(int mixing_frequency, int latency)
{
	if (audio_open || waiting_output)
		throw CL_Exception("The sound output is already open");
	if (deferring())
	{
		waiting_output = this;
		waiting_frequency = mixing_frequency;
		waiting_latency = latency;
		return;
	}
	sdk_sound_open(*this, mixing_frequency, latency);
}

void sdk_sound_open(CL_SoundOutput &output, int mixing_frequency, int latency)
{
	if (audio_open)
		throw CL_Exception("The sound output is already open");
	snd_lib_error_set_handler(quiet_alsa);
	bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
	if (started && open_mixer(mixing_frequency, latency))
	{
		output.opened = true;
		const char *driver = SDL_GetCurrentAudioDriver();
		output.silent = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "disk") == 0);
	}
	else
	{
		// No usable sound device: play into SDL's silent driver so that the
		// game runs the same, and say so once.
		std::string error = started ? Mix_GetError() : SDL_GetError();
		if (started)
			started = SDL_AudioInit("dummy") == 0;
		else
		{
			SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
			started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
		}
		if (!started || !open_mixer(mixing_frequency, latency))
		{
			CL_Console::write_line("Sound is off: " + std::string(SDL_GetError()));
			if (started)
				SDL_QuitSubSystem(SDL_INIT_AUDIO);
			return;
		}
		output.opened = true;
		output.silent = true;
		CL_Console::write_line("Sound is off: no sound device could be opened (" + error + ").");
	}
	audio_open = true;
	channel_sounds.assign(Mix_AllocateChannels(-1), nullptr);
}

CL_SoundOutput::~CL_SoundOutput()
{
	if (waiting_output == this)
		waiting_output = nullptr;
	if (!opened)
		return;
	Mix_HaltChannel(-1);
	Mix_CloseAudio();
	audio_open = false;
	channel_sounds.clear();
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

CL_SoundBuffer::CL_SoundBuffer(const CL_String &fullname, bool, const CL_String &)
{
	sdk_sound_start_deferred();
	// Only a regular file: a FIFO or a device would block or never end.
	std::string why;
	SDL_RWops *stream = sdk_read_regular_file(fullname, why);
	if (!stream)
		throw CL_Exception("Can't load sound '" + fullname + "': " + why);
	if (audio_open)
	{
		Mix_Chunk *chunk = Mix_LoadWAV_RW(stream, 1);
		if (!chunk)
			throw CL_Exception("Can't load sound '" + fullname + "': " + Mix_GetError());
		data = std::make_shared<CL_SoundData>(chunk);
		return;
	}
	// Without a sound output nothing will play, but a bad file is still an error.
	SDL_AudioSpec spec;
	Uint8 *buffer = nullptr;
	Uint32 length = 0;
	if (!SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length))
		throw CL_Exception("Can't load sound '" + fullname + "': " + SDL_GetError());
	SDL_FreeWAV(buffer);
	data = std::make_shared<CL_SoundData>(nullptr);
}

CL_SoundBuffer_Session CL_SoundBuffer::prepare(bool looping, CL_SoundOutput *)
{
	CL_SoundBuffer_Session session;
	session.data = data;
	session.looping = looping;
	return session;
}

namespace
{
int play_count = 0;
}

int CL_SoundBuffer_Session::get_play_count()
{
	return play_count;
}

void CL_SoundBuffer_Session::play()
{
	if (data)
		play_count++;
	sdk_sound_start_deferred();
	sdk_sound_collect();
	if (!audio_open || !data || !data->chunk)
		return;
	int channel = Mix_PlayChannel(-1, data->chunk, looping ? -1 : 0);
	if (channel < 0)
	{
		// Every channel busy: make room for more rather than drop the sound.
		int count = Mix_AllocateChannels(-1);
		Mix_AllocateChannels(count * 2);
		channel_sounds.resize(static_cast<size_t>(count) * 2);
		channel = Mix_PlayChannel(-1, data->chunk, looping ? -1 : 0);
	}
	if (channel >= 0 && static_cast<size_t>(channel) < channel_sounds.size())
		channel_sounds[channel] = data;
}
