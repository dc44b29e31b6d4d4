/*
 * Checks the six-line message log and int_to_string. A fresh log reads as six empty lines, and
 * each add puts one line in at the bottom and drops the top one. Lines are cut to 80 bytes,
 * indices outside the log read as empty, and get_instance hands back one shared log. expect_lines
 * reads both get_line and get_lines, so the two views must agree.
 */
#include "app/text_services.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// A text whose every position differs from its neighbours, so a cut in the
// wrong place shows.
std::string pattern(size_t length)
{
	std::string text;
	for (size_t i = 0; i < length; i++)
		text += static_cast<char>('a' + i % 26);
	return text;
}

void expect_lines(MessageLog &log, const std::vector<std::string> &expected)
{
	// Callers must pass exactly MESSAGE_LOG_LINES strings, since expected is indexed without a
	// size check; index 0 is the oldest line.
	for (int i = 0; i < MESSAGE_LOG_LINES; i++)
		EXPECT_EQ(expected[i], log.get_line(i)) << "line " << i;
	std::list<std::string> lines = log.get_lines();
	EXPECT_EQ(std::list<std::string>(expected.begin(), expected.end()), lines);
}
} // namespace

TEST(MessageLog, StartsWithSixEmptyLines)
{
	MessageLog log;
	expect_lines(log, {"", "", "", "", "", ""});
}

TEST(MessageLog, NewestLineIsLast)
{
	MessageLog log;
	log.add("You hit it");
	expect_lines(log, {"", "", "", "", "", "You hit it"});
}

TEST(MessageLog, SeventhAddDropsTheOldest)
{
	MessageLog log;
	for (int i = 1; i <= 7; i++)
		log.add("m" + std::to_string(i));
	expect_lines(log, {"m2", "m3", "m4", "m5", "m6", "m7"});
}

TEST(MessageLog, LinesAreCutAtEightyBytes)
{
	struct Case
	{
		size_t length, kept;
	} cases[] = {{0, 0}, {1, 1}, {79, 79}, {80, 80}, {81, 80}, {200, 80}};
	for (const Case &c : cases)
	{
		MessageLog log;
		log.add(pattern(c.length));
		EXPECT_EQ(pattern(c.kept), log.get_line(MESSAGE_LOG_LINES - 1)) << "length " << c.length;
	}
}

TEST(MessageLog, EmptyMessageStillPushesTheOldestOut)
{
	MessageLog log;
	log.add("first");
	for (int i = 0; i < 5; i++)
		log.add("");
	// After five empty adds, "first" has risen to index 0; the sixth empty add below must push it
	// out like any other line.
	EXPECT_EQ("first", log.get_line(0));
	log.add("");
	expect_lines(log, {"", "", "", "", "", ""});
}

TEST(MessageLog, IndexOutsideTheLogGivesAnEmptyLine)
{
	MessageLog log;
	for (int i = 0; i < MESSAGE_LOG_LINES; i++)
		log.add("full");
	// The extreme ints must read as empty like -1 and 6, not wrap round into a filled slot.
	for (int index : {-1, MESSAGE_LOG_LINES, INT_MIN, INT_MAX})
		EXPECT_EQ("", log.get_line(index)) << index;
}

TEST(MessageLog, InstanceIsMadeOnceAndKept)
{
	MessageLog *log = MessageLog::get_instance();
	ASSERT_NE(nullptr, log);
	log->add("kept");
	// The instance lives for the whole process, so this checks only the line the test itself just
	// added.
	EXPECT_EQ(log, MessageLog::get_instance());
	EXPECT_EQ("kept", MessageLog::get_instance()->get_line(MESSAGE_LOG_LINES - 1));
}

TEST(IntToString, PlainDecimal)
{
	struct Case
	{
		int value;
		const char *text;
	} cases[] = {
		{0, "0"}, {5, "5"}, {5000, "5000"}, {1234567, "1234567"}, {-12, "-12"},
		{INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.text, int_to_string(c.value));
}
