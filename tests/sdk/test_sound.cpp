// Sound output: the fall-back to silence, loading, and sounds that play on
// after the game has let go of them.
#include "sdk/sdk_impl.h"
#include "sdk_test_support.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
// Each test starts and stops audio itself, as the game's setup objects do.
class Sound : public ::testing::Test
{
protected:
	void SetUp() override { write_wav(dir.file("hit.wav"), 120); }
	void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

	// A sound far longer than any pause a busy machine makes between two
	// statements, for checks that a sound is still playing.
	std::string long_sound()
	{
		std::string path = dir.file("long.wav");
		write_wav(path, 60000);
		return path;
	}

	TempDir dir;
};

// Samples of the mixed output that were not silent, counted by a post-mix hook.
std::atomic<long> loud_samples{0};

void count_loud_samples(void *, Uint8 *stream, int length)
{
	const Sint16 *samples = reinterpret_cast<const Sint16 *>(stream);
	long loud = 0;
	for (int i = 0; i < length / 2; ++i)
		loud += samples[i] != 0;
	loud_samples += loud;
}

std::string capture_stdout(const std::function<void()> &action)
{
	testing::internal::CaptureStdout();
	action();
	return testing::internal::GetCapturedStdout();
}
} // namespace

TEST_F(Sound, OpensQuietlyWhereAudioWorks)
{
	CL_SetupSound setup;
	std::string said = capture_stdout([] { CL_SoundOutput output(44100, 50); });
	EXPECT_EQ("", said);
}

TEST_F(Sound, FallsBackToSilenceWhenNoDeviceOpens)
{
	// A driver that does not exist, and one that starts but can't open its
	// device: either way the game gets a silent output and one line.
	struct Case
	{
		const char *driver;
		const char *device;
	};
	for (const Case c : {Case{"no_such_driver", nullptr}, Case{"alsa", "no_such_alsa_device"}})
	{
		SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, c.driver, SDL_HINT_OVERRIDE);
		if (c.device)
			setenv("AUDIODEV", c.device, 1);
		{
			CL_SetupSound setup;
			if (c.device && !SDL_WasInit(SDL_INIT_AUDIO))
			{
				unsetenv("AUDIODEV");
				continue;  // this SDL has no ALSA driver
			}
			std::string said;
			std::unique_ptr<CL_SoundOutput> output;
			said = capture_stdout([&] { output.reset(new CL_SoundOutput(44100, 50)); });
			EXPECT_TRUE(output->is_silent()) << c.driver;
			EXPECT_EQ(0u, said.find("Sound is off")) << said;
			EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
			EXPECT_STREQ("dummy", SDL_GetCurrentAudioDriver());

			// The game still plays its sounds, into silence.
			CL_SoundBuffer sample(long_sound(), false, "");
			sample.prepare(false, nullptr).play();
			EXPECT_EQ(1, Mix_Playing(-1));
		}
		unsetenv("AUDIODEV");
		SDL_ResetHint(SDL_HINT_AUDIODRIVER);
	}
}

TEST_F(Sound, MissingOrBrokenSoundRaises)
{
	dir.write("broken.wav", "RIFF not really");
	// A FIFO would block the load for ever; it is refused unopened.
	ASSERT_EQ(0, mkfifo(dir.file("fifo.wav").c_str(), 0600));
	for (bool with_output : {false, true})
	{
		CL_SetupSound setup;
		std::unique_ptr<CL_SoundOutput> output;
		if (with_output)
			output.reset(new CL_SoundOutput(44100, 50));
		for (const std::string name : {"resources/attack.wav", "broken.wav", "fifo.wav"})
		{
			std::string path = name[0] == 'r' ? name : dir.file(name);
			try
			{
				CL_SoundBuffer sample(path, false, "");
				ADD_FAILURE() << path << " loaded";
			}
			catch (const CL_Exception &e)
			{
				EXPECT_EQ(0u, e.message.find("Can't load sound '" + path + "': ")) << e.message;
			}
		}
	}
}

TEST_F(Sound, SoundPlaysOnAfterItsHandlesAreGone)
{
	CL_SetupSound setup;
	CL_SoundOutput output(44100, 50);
	int frequency = 0;
	Uint16 format = 0;
	int channels = 0;
	ASSERT_EQ(1, Mix_QuerySpec(&frequency, &format, &channels));
	ASSERT_EQ(AUDIO_S16SYS, format);
	loud_samples = 0;
	Mix_SetPostMix(count_loud_samples, nullptr);
	{
		CL_SoundBuffer sample(dir.file("hit.wav"), false, "");
		CL_SoundBuffer_Session playback = sample.prepare(false, nullptr);
		playback.play();
	}
	// The data stays until the channel is done, however long that takes:
	// the whole sound reaches the output. Then the next pump frees it.
	while (Mix_Playing(-1) > 0)
		SDL_Delay(10);
	Mix_SetPostMix(nullptr, nullptr);
	long whole_sound = 120L * frequency / 1000 * channels;
	EXPECT_GE(loud_samples, whole_sound * 9 / 10);
	CL_KeepAlive::process(0);
}

TEST_F(Sound, WithoutOutputPlayDoesNothing)
{
	CL_SoundBuffer sample(dir.file("hit.wav"), false, "");
	sample.prepare(false, nullptr).play();
	CL_SoundBuffer_Session never_prepared;
	never_prepared.play();
}

TEST_F(Sound, ManySoundsAtOnceAllPlay)
{
	CL_SetupSound setup;
	CL_SoundOutput output(44100, 50);
	CL_SoundBuffer sample(long_sound(), false, "");
	for (int i = 0; i < 20; ++i)
		sample.prepare(false, nullptr).play();
	EXPECT_EQ(20, Mix_Playing(-1));
}
