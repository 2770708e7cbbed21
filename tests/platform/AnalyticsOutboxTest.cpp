/*
 * Checks how lines of the analytics files are handed out in batches and removed once they have
 * been delivered. Next offers a batch with an id, and Taken drops exactly that batch from its
 * file; until then the same batch is offered again, even by a new outbox on the same path. Each
 * test writes the files by hand in a temporary folder of its own.
 */
#include "platform/AnalyticsOutbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/FileAnalytics.h"

using blendrix::AnalyticsOutbox;
using blendrix::FileAnalytics;

class AnalyticsOutboxTest : public ::testing::Test {
protected:
    AnalyticsOutboxTest() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/blendrix-outbox-XXXXXX";
        folder = mkdtemp(pattern);
        path = FileAnalytics::FilePath(folder);
    }
    ~AnalyticsOutboxTest() override { std::filesystem::remove_all(folder); }

    void Append(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::app | std::ios::binary) << text;
    }
    std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string folder;
    std::string path;
};

TEST_F(AnalyticsOutboxTest, TheOlderFileGoesFirstAndTakenLinesLeaveOnlyTheirFile) {
    Append(FileAnalytics::OlderFilePath(path), "{\"a\":1}\n{\"a\":2}");  // its last line unended
    // An unended last line is held back here because its rest may still come, while in the older
    // file it counts as complete.
    Append(path, "{\"b\":1}\n{\"b\":2}\n{\"b\":");                       // the next append's start
    AnalyticsOutbox outbox(path);
    const AnalyticsOutbox::Batch older = outbox.Next();
    EXPECT_EQ(older.lines, (std::vector<std::string>{"{\"a\":1}", "{\"a\":2}"}));
    outbox.Taken(older);
    EXPECT_FALSE(std::filesystem::exists(FileAnalytics::OlderFilePath(path)));

    const AnalyticsOutbox::Batch current = outbox.Next();
    EXPECT_EQ(current.lines, (std::vector<std::string>{"{\"b\":1}", "{\"b\":2}"}));
    // Completes the line that was held back. Taken may remove only the two lines of the batch, or
    // the start of this one would be lost.
    Append(path, "3}\n{\"b\":4}\n");  // written while the batch was on its way
    outbox.Taken(current);
    EXPECT_EQ(Read(path), "{\"b\":3}\n{\"b\":4}\n");
    EXPECT_EQ(outbox.Next().lines, (std::vector<std::string>{"{\"b\":3}", "{\"b\":4}"}));
}

TEST_F(AnalyticsOutboxTest, ABatchWithoutAnAnswerGoesAgainWithItsIdAcrossARestart) {
    Append(path, "{\"n\":1}\n{\"n\":2}\n");
    std::string id;
    {
        // The outbox goes out of scope without Taken, as when the game quits before an answer. The
        // id must therefore be kept outside the object.
        AnalyticsOutbox outbox(path);
        const AnalyticsOutbox::Batch first = outbox.Next();
        ASSERT_EQ(first.lines.size(), 2u);
        id = first.id;
    }
    Append(path, "{\"n\":3}\n");
    AnalyticsOutbox restarted(path);
    const AnalyticsOutbox::Batch again = restarted.Next();
    EXPECT_EQ(again.id, id);
    EXPECT_EQ(again.lines.size(), 2u);  // the same lines, not the one added since
    restarted.Taken(again);
    const AnalyticsOutbox::Batch next = restarted.Next();
    EXPECT_NE(next.id, id);
    EXPECT_EQ(next.lines, std::vector<std::string>{"{\"n\":3}"});
}

TEST_F(AnalyticsOutboxTest, BatchesAreBoundedAndOddFilesAreLeftAlone) {
    std::string many;
    for (std::size_t i = 0; i < AnalyticsOutbox::MAX_BATCH_LINES + 5; ++i)
        many += "{}\n";
    // Ten bytes over the limit, so this line is counted in leftOut and takes no place in the
    // batch: the full number of lines still fits and 5 remain.
    std::string overlong(AnalyticsOutbox::MAX_LINE_BYTES + 10, 'x');
    overlong.append("\n").append(many);
    Append(path, overlong);
    AnalyticsOutbox outbox(path);
    const AnalyticsOutbox::Batch batch = outbox.Next();
    EXPECT_EQ(batch.leftOut, 1u);
    EXPECT_EQ(batch.lines.size(), AnalyticsOutbox::MAX_BATCH_LINES);
    outbox.Taken(batch);
    EXPECT_EQ(outbox.Next().lines.size(), 5u);

    // A link in the data folder is not followed, nor a pipe read.
    const std::string elsewhere = folder + "/elsewhere";
    Append(elsewhere, "{\"secret\":1}\n");
    std::filesystem::remove(path);
    std::filesystem::create_symlink(elsewhere, path);
    EXPECT_TRUE(AnalyticsOutbox(path).Next().Empty());
    std::filesystem::remove(path);
    // Opening a pipe that has no writer normally blocks, so an outbox that tried it would hang
    // here.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(AnalyticsOutbox(path).Next().Empty());
}
