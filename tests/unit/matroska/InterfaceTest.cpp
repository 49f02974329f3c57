// The interface's own promises: argument checks, handles, and output left well-formed on every call.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>

#include "Inspect.h"
#include "ReaderInternal.h"

extern "C" int kodraLayoutMismatches(void);

namespace kodra::mtr::test {
namespace {

// The records are packed, so their 8-byte fields may sit off alignment: tests read them by value.
template <class T>
T value(T field) {
    return field;
}

TEST(RecordLayoutTest, MatchesTheHeaderTable) {
    EXPECT_EQ(kodraLayoutMismatches(), 0);
}

class OpenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mtrOpenRead(fixturePath("av_sub_chap_att.mkv").c_str(), &m_handle);
        ASSERT_NE(m_handle, 0u);
    }
    void TearDown() override { mtrClose(&m_handle); }
    TMtrHandle m_handle = 0;
};

TEST(OpenTest, WhatCannotBeReadGivesZero) {
    const std::string dir = std::string(KODRA_TEST_DATA);
    for (const std::string& path : {dir + "/README.md", dir + "/make_fixtures.sh", dir, dir + "/no-such-file.mkv",
                                    std::string(""), std::string("/dev/null")}) {
        TMtrHandle handle = 12345;
        mtrOpenRead(path.c_str(), &handle);
        EXPECT_EQ(handle, 0u) << path;
    }
    TMtrHandle handle = 12345;
    mtrOpenRead(nullptr, &handle);
    EXPECT_EQ(handle, 0u);
    mtrOpenRead(fixturePath("plain.mkv").c_str(), nullptr);  // nowhere to store it: nothing happens
    EXPECT_EQ(openHandleCount(), 0u);
}

TEST(HandleTest, SeveralFilesOpenAtOnceAndClosedHandlesAnswerNothing) {
    TMtrHandle a = 0, b = 0;
    mtrOpenRead(fixturePath("av_sub_chap_att.mkv").c_str(), &a);
    mtrOpenRead(fixturePath("plain.mkv").c_str(), &b);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(mtrGetSegmentProperty(a, mtrSegmentTrackCount, nullptr), 3);
    EXPECT_EQ(mtrGetSegmentProperty(b, mtrSegmentTrackCount, nullptr), 1);
    const TMtrHandle closed = a;
    mtrClose(&a);
    EXPECT_EQ(a, 0u);
    mtrClose(&a);  // closing again, or nothing, is harmless
    mtrClose(nullptr);
    const Answers gone = inspect(closed);
    EXPECT_EQ(gone.trackCount, 0);
    EXPECT_EQ(gone.timeScale, 0);
    EXPECT_EQ(gone.chapterIndicator, 0);
    EXPECT_EQ(mtrGetSegmentProperty(b, mtrSegmentTrackCount, nullptr), 1);
    mtrClose(&b);
    EXPECT_EQ(inspect(0).trackCount, 0);
    EXPECT_EQ(openHandleCount(), 0u);
}

TEST(HandleTest, ThreadsOpenAndCloseConcurrently) {
    const std::vector<uint8_t> bytes = readBytes(fixturePath("ffmpeg_layout.mkv"));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    std::vector<std::vector<TMtrHandle>> seen(8);
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                TMtrHandle h = openMemory(bytes.data(), bytes.size());
                if (h == 0 || mtrGetSegmentProperty(h, mtrSegmentTrackCount, nullptr) != 3) ++wrong;
                if (i % 2 == 0)
                    seen[t].push_back(h);  // kept open to the end: must stay distinct
                else
                    mtrClose(&h);
            }
        });
    }
    for (auto& th : threads) th.join();
    std::set<TMtrHandle> distinct;
    for (auto& list : seen) {
        for (TMtrHandle h : list) {
            distinct.insert(h);
            mtrClose(&h);
        }
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(distinct.size(), 8u * 100u);
    EXPECT_EQ(openHandleCount(), 0u);
}

TEST_F(OpenFixture, UnknownPropertiesAnswerZeroAndAnEmptyText) {
    // Each id is unknown to every operation it is passed to here; 1 is an attachment property only.
    for (int32_t property : {0, 1, 4, 19, 22, 31, 41, 256, 260, 267, -1, 0x7FFFFFFF}) {
        TextBuffer buffer;
        EXPECT_EQ(mtrGetSegmentProperty(m_handle, property, buffer.data()), 0) << property;
        EXPECT_EQ(buffer.text(), "");
        TextBuffer trackBuffer;
        EXPECT_EQ(mtrGetTrackProperty(m_handle, property, 0, trackBuffer.data()), 0) << property;
        EXPECT_EQ(trackBuffer.text(), "");
        EXPECT_EQ(mtrGetSegmentProperty(m_handle, property, nullptr), 0);
        if (property == mtrAttachmentDataSize) continue;
        TextBuffer attachmentBuffer;
        EXPECT_EQ(mtrGetAttachmentProperty(m_handle, property, 0, attachmentBuffer.data()), 0) << property;
        EXPECT_EQ(attachmentBuffer.text(), "");
        EXPECT_EQ(mtrGetAttachmentProperty(m_handle, property, 0, nullptr), 0);
    }
    // Segment and track ids are not attachment properties.
    for (int32_t property : {mtrSegmentTrackCount, mtrSegmentFileSize, mtrTrackNumber, mtrTrackLanguage}) {
        TextBuffer buffer;
        EXPECT_EQ(mtrGetAttachmentProperty(m_handle, property, 0, buffer.data()), 0) << property;
        EXPECT_EQ(buffer.text(), "");
    }
}

TEST_F(OpenFixture, AttachmentPropertyOutOfRangeOrClosedGivesTheEmptyAnswer) {
    EXPECT_EQ(mtrGetAttachmentProperty(m_handle, mtrAttachmentDataSize, 0, nullptr), 21);
    EXPECT_EQ(mtrGetAttachmentProperty(m_handle, mtrAttachmentDataSize, 1, nullptr), 189);
    for (int32_t index : {-1, 2, 1000, std::numeric_limits<int32_t>::min()}) {
        TextBuffer buffer;
        EXPECT_EQ(mtrGetAttachmentProperty(m_handle, mtrAttachmentDataSize, index, buffer.data()), 0) << index;
        EXPECT_EQ(buffer.text(), "");
    }
    EXPECT_EQ(mtrGetAttachmentProperty(0, mtrAttachmentDataSize, 0, nullptr), 0);
    TMtrHandle closed = 0;
    mtrOpenRead(fixturePath("av_sub_chap_att.mkv").c_str(), &closed);
    const TMtrHandle stale = closed;
    mtrClose(&closed);
    EXPECT_EQ(mtrGetAttachmentProperty(stale, mtrAttachmentDataSize, 0, nullptr), 0);
}

TEST_F(OpenFixture, TextPropertiesWithoutDestinationWriteNothing) {
    EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackLanguage, 0, nullptr), 0);
    EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackName, 0, nullptr), 0);
    // A result property leaves the destination as it is.
    int64_t cell = 77;
    EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackByteCount, 0, &cell), 831);
    EXPECT_EQ(cell, 77);
}

TEST_F(OpenFixture, TrackIndexOutOfRangeLeavesEmptyTextAndZeroCell) {
    for (int32_t index : {-1, 3, 1000, std::numeric_limits<int32_t>::min()}) {
        TextBuffer buffer;
        mtrGetTrackProperty(m_handle, mtrTrackCodecId, index, buffer.data());
        EXPECT_EQ(buffer.text(), "");
        float cell = 123.f;
        mtrGetTrackProperty(m_handle, mtrTrackSamplingFrequency, index, &cell);
        EXPECT_EQ(cell, 0.f);
        cell = 123.f;
        mtrGetTrackProperty(m_handle, mtrTrackBitRate, index, &cell);
        EXPECT_EQ(cell, 0.f);
        EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackNumber, index, nullptr), 0);
        EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackBitRateFlag, index, nullptr), 0);
        // Out of range is the empty answer, not the defaults of a track that isn't there.
        EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackDefaultFlag, index, nullptr), 0);
        EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackByteCount, index, nullptr), 0);
        TextBuffer language;
        mtrGetTrackProperty(m_handle, mtrTrackLanguage, index, language.data());
        EXPECT_EQ(language.text(), "");
    }
    // Text and float properties with no destination: nothing to write, and no crash.
    EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackCodecId, 0, nullptr), 0);
    EXPECT_EQ(mtrGetTrackProperty(m_handle, mtrTrackBitRate, 0, nullptr), 0);
    EXPECT_EQ(mtrGetSegmentProperty(m_handle, mtrSegmentMuxingApp, nullptr), 0);
}

TEST_F(OpenFixture, AttachmentRecordChecks) {
    std::vector<char> text(mtrTextBufferSize, '\0');
    TMtrAttachment record{};
    record.Size = sizeof record;
    record.BufferSize = mtrTextBufferSize;
    record.Buffer = text.data();

    // A record of another size is left alone.
    TMtrAttachment wrong = record;
    wrong.Size = 48 + (sizeof(void*) == 8 ? 0 : 4);
    wrong.Uid = 99;
    mtrGetAttachment(m_handle, &wrong);
    EXPECT_EQ(value(wrong.Uid), 99);
    mtrGetAttachment(m_handle, nullptr);

    for (int32_t index : {-1, 2, 1 << 30}) {
        record.Index = index;
        record.Uid = 99;
        record.FileName = "stale";
        mtrGetAttachment(m_handle, &record);
        EXPECT_EQ(value(record.Uid), 0);
        EXPECT_EQ(value(record.FileName), nullptr);
        EXPECT_EQ(value(record.FirstDetail), nullptr);
        EXPECT_EQ(value(record.SecondDetail), nullptr);
    }

    // A small buffer: the texts are cut to fit it, and one with no room left is null.
    std::vector<char> small(16, 'x');
    record.Index = 0;
    record.Buffer = small.data();
    record.BufferSize = 12;
    mtrGetAttachment(m_handle, &record);
    EXPECT_EQ(value(record.Uid), 1);
    ASSERT_NE(value(record.FileName), nullptr);
    EXPECT_STREQ(value(record.FileName), "notes.txt");
    ASSERT_NE(value(record.FirstDetail), nullptr);
    EXPECT_STREQ(value(record.FirstDetail), "t");
    EXPECT_EQ(value(record.SecondDetail), nullptr);
    EXPECT_EQ(std::string(small.begin() + 12, small.end()), "xxxx");

    record.Buffer = nullptr;
    mtrGetAttachment(m_handle, &record);
    EXPECT_EQ(value(record.Uid), 1);
    EXPECT_EQ(value(record.FileName), nullptr);
}

TEST_F(OpenFixture, ChapterRecordChecks) {
    TMtrChapterQuery query{};
    query.Size = sizeof query - 4;
    query.ChapterIndicator = -5;
    mtrGetChapter(m_handle, &query);
    EXPECT_EQ(query.ChapterIndicator, -5);
    mtrGetChapter(m_handle, nullptr);
    query.Size = sizeof query;
    query.One = nullptr;  // the request fields are not read
    mtrGetChapter(m_handle, &query);
    EXPECT_EQ(query.ChapterIndicator, 2);
    mtrGetChapter(0, &query);
    EXPECT_EQ(query.ChapterIndicator, 0);
}

}  // namespace
}  // namespace kodra::mtr::test
