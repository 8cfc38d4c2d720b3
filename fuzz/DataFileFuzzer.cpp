// The authored-data readers on any file: the first byte picks the file, the rest is its text. A
// reader either loads or names the file in one line; it never crashes.

#include "content/data/ClothingCatalogue.h"
#include "content/data/MissionCatalogue.h"
#include "content/data/TipCatalogue.h"
#include "content/data/TruckCatalogue.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

template <typename Result> void RequireOneLine(const Result& result, const char* fileName) {
    if (!result &&
        (result.error.find(fileName) == std::string::npos || result.error.find('\n') != std::string::npos)) {
        std::abort();
    }
}

// The files of one run; they go with the process so long runs leave nothing behind in /tmp.
struct ScratchFolder {
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() / ("ff-fuzz-data-" + std::to_string(::getpid()))) {
        engine::Log::SetConsoleEnabled(false);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char* names[] = {content::MissionCatalogue::kFileName, content::ClothingCatalogue::kFileName,
                           content::TruckCatalogue::kFileName, content::TipCatalogue::kFileName};
    const std::size_t which = data[0] % 4;
    const std::filesystem::path& folder = Folder();
    std::ofstream(folder / names[which], std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    switch (which) {
    case 0:
        RequireOneLine(content::MissionCatalogue::Load(folder), names[which]);
        break;
    case 1:
        RequireOneLine(content::ClothingCatalogue::Load(folder), names[which]);
        break;
    case 2:
        RequireOneLine(content::TruckCatalogue::Load(folder, 4), names[which]);
        break;
    default:
        RequireOneLine(content::TipCatalogue::Load(folder), names[which]);
        break;
    }
    return 0;
}
