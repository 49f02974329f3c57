#pragma once
// One line of the content list and what it stands for. The label is what the list shows and is never read
// back: the kind and everything the tool needs come from the record beside it, filled from the reader's
// answers when the file is inspected. Every text in the record comes from the file and is hostile: it may
// reach a command line only as a quoted path piece.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Message.h"

namespace kodra {

enum class ItemKind { Track, Attachment, Chapters, Cuesheet, Tags };

struct ContentItem {
    ItemKind kind = ItemKind::Track;
    Message label;  // as the list shows it

    // Track: its position in the file (the reader's index, which is the tool's track selector) and codec;
    // its type (1 video, 2 audio, 17 subtitles), language, name and flags; its size in bytes from the
    // file's statistics (-1: not known).
    int32_t trackPosition = 0;
    std::string codecId;
    int64_t trackType = 0;
    std::string language;
    std::string name;
    bool isDefault = false;
    bool isForced = false;
    int64_t byteCount = -1;
    int64_t cuePoints = 0;  // entries of the file's index for the track
    // An audio track's sampling frequency (Hz) and channels; a video track's size in pixels and the
    // duration of a frame in nanoseconds (0: not known).
    double samplingFrequency = 0;
    int64_t channels = 0;
    int64_t pixelWidth = 0, pixelHeight = 0, frameDuration = 0;

    // Attachment: the identifier the tool takes, the name and size the file gives it (-1: not known).
    int64_t attachmentId = 0;
    std::string fileName;
    std::string mimeType;
    int64_t size = -1;
};

// The items that are one fixed word: "Chapters", "Cuesheets", "Tags".
ContentItem kindItem(ItemKind kind);

}  // namespace kodra
