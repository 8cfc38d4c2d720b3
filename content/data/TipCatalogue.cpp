/*
 * Reads the list of tips from its file, keeping the file's order, and refuses the document at the
 * first entry that is not usable text.
 */
#include "content/data/TipCatalogue.h"

#include "content/data/DataFile.h"
#include "content/data/FieldReader.h"

#include <fmt/format.h>

namespace content {

DataResult<TipCatalogue> TipCatalogue::Load(const std::filesystem::path& folder) {
    DataResult<engine::Json> document = DataFile::Read(folder, kFileName);
    if (!document) {
        return DataResult<TipCatalogue>::Fail(std::move(document.error));
    }
    std::string problem;
    FieldReader root(*document.value, "", problem);
    const engine::Json* list = nullptr;
    TipCatalogue catalogue;
    if (root.Array("tips", list)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const engine::Json& tip = (*list)[i];
            // Tips are bare strings, not objects with fields, so FieldReader cannot check them.
            // The index counts from 0: a bad third tip is reported as "tips[2]".
            if (!tip.is_string() || tip.get_ref<const std::string&>().empty()) {
                problem = fmt::format("tips[{}]: expected a non-empty text", i);
                break;
            }
            catalogue.tips.push_back(tip.get<std::string>());
        }
    }
    // Covers both a refused list and a bad entry.
    if (!problem.empty()) {
        return DataResult<TipCatalogue>::Fail(DataFile::Problem(folder, kFileName, problem));
    }
    return DataResult<TipCatalogue>::Ok(std::move(catalogue));
}

} // namespace content
