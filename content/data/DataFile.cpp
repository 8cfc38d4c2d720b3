/*
 * Loads one JSON file in stages: presence, size, opening, parsing. Each stage that fails returns
 * at once with a message built by `Problem`, so a caller gets either a parsed document or one line
 * that starts with the file's path.
 */
#include "content/data/DataFile.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace content {

DataResult<engine::Json> DataFile::Read(const std::filesystem::path& folder, std::string_view fileName) {
    const std::filesystem::path file = folder / fileName;
    std::error_code code;
    // The error_code overload reports failure without throwing; a folder of that name also counts
    // as missing.
    if (!std::filesystem::is_regular_file(file, code)) {
        return DataResult<engine::Json>::Fail(Problem(folder, fileName, "file is missing"));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    // Compared only when the size could be obtained; exactly 1048576 bytes still pass.
    if (!code && size > kMaxFileBytes) {
        return DataResult<engine::Json>::Fail(Problem(folder, fileName,
                                                      "file is " + std::to_string(size) +
                                                          " bytes, over the limit of " +
                                                          std::to_string(kMaxFileBytes)));
    }
    // Binary mode hands the parser the bytes without newline translation.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return DataResult<engine::Json>::Fail(Problem(folder, fileName, "file cannot be read"));
    }
    std::ostringstream text;
    text << stream.rdbuf();
    engine::JsonResult parsed = engine::Parse(text.str());
    if (!parsed) {
        return DataResult<engine::Json>::Fail(Problem(folder, fileName, "not valid JSON: " + parsed.error));
    }
    return DataResult<engine::Json>::Ok(std::move(*parsed.value));
}

std::string DataFile::Problem(const std::filesystem::path& folder, std::string_view fileName,
                              std::string_view problem) {
    return (folder / fileName).string() + ": " + std::string(problem);
}

} // namespace content
