// Sound output: the fall-back to silence, loading, and sounds that play on
// after the game has let go of them.
#include "sdk/sdk_impl.h"
#include "sdk_test_support.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Each test starts and stops audio itself, as the game's setup objects do.
class Sound : public ::testing::Test
{
protected:
	void SetUp() override { write_wav(dir.file("hit.wav"), 120); }
	void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

	TempDir dir;
};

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
			CL_SoundBuffer sample(dir.file("hit.wav"), false, "");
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
	for (bool with_output : {false, true})
	{
		CL_SetupSound setup;
		std::unique_ptr<CL_SoundOutput> output;
		if (with_output)
			output.reset(new CL_SoundOutput(44100, 50));
		for (const std::string name : {"resources/attack.wav", "broken.wav"})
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
	{
		CL_SoundBuffer sample(dir.file("hit.wav"), false, "");
		CL_SoundBuffer_Session playback = sample.prepare(false, nullptr);
		playback.play();
	}
	EXPECT_EQ(1, Mix_Playing(-1));
	// The data stays until the channel is done; then the next pump frees it.
	for (int i = 0; i < 100 && Mix_Playing(-1) > 0; ++i)
		SDL_Delay(10);
	EXPECT_EQ(0, Mix_Playing(-1));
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
	CL_SoundBuffer sample(dir.file("hit.wav"), false, "");
	for (int i = 0; i < 20; ++i)
		sample.prepare(false, nullptr).play();
	EXPECT_EQ(20, Mix_Playing(-1));
}
