/*
 * Turns the truck list of the data folder into a catalogue, or into one error text naming the
 * place that failed. Load reads the document, then hands each entry to ReadTruck, which checks the
 * fields and appends to the parallel lists. One problem string is shared by the readers and the
 * loop, and the first entry that sets it ends the loading, so a caller gets a complete catalogue
 * or none.
 */
#include "content/data/TruckCatalogue.h"

#include "content/data/DataFile.h"
#include "content/data/FieldReader.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace content {

namespace {

// Returns null when a field is rejected, and touches the catalogue only after the last check, so
// earningValues and models gain an entry only for an accepted truck.
std::shared_ptr<game::Firetruck_SO> ReadTruck(const engine::Json& json, std::size_t position, int modelCount,
                                              TruckCatalogue& catalogue, std::string& problem) {
    FieldReader reader(json, fmt::format("trucks[{}]", position), problem);
    auto truck = std::make_shared<game::Firetruck_SO>();
    std::string templateName;
    int steering = 0;
    int torque = 0;
    int power = 0;
    int model = 0;
    float earning = 0.0f;
    reader.Int("index", truck->index, 0, std::numeric_limits<int>::max());
    reader.Text("title", truck->title);
    reader.Int("price", truck->price, 0, std::numeric_limits<int>::max());
    reader.Int("speed", truck->speed, 1, 1000);
    reader.Int("carSteernig", steering, 1, std::numeric_limits<std::uint8_t>::max());
    reader.Int("Torque", torque, 1, std::numeric_limits<std::int16_t>::max());
    reader.Int("hp", power, 1, std::numeric_limits<std::int16_t>::max());
    reader.Bool("bought", truck->bought);
    reader.Text("template", templateName);
    reader.Int("model", model, 0, modelCount - 1);
    reader.Float("earning", earning, 0.01f, 100.0f);
    if (!reader.ok()) {
        return nullptr;
    }
    // List position and index must agree: the third entry has to carry index 2, otherwise lookups
    // by position would reach a different truck.
    if (truck->index != static_cast<int>(position)) {
        reader.Fail("index", fmt::format("expected {} (trucks are numbered in list order from 0), found {}",
                                         position, truck->index));
        return nullptr;
    }
    truck->truckTemplate = engine::Template(templateName);
    // The casts lose nothing because the ranges above already cap the values: a carSteernig of 300
    // is refused at 255 instead of wrapping to 44.
    truck->carSteernig = static_cast<std::uint8_t>(steering);
    truck->Torque = static_cast<std::int16_t>(torque);
    truck->hp = static_cast<std::int16_t>(power);
    catalogue.earningValues.push_back(earning);
    catalogue.models.push_back(model);
    return truck;
}

} // namespace

DataResult<TruckCatalogue> TruckCatalogue::Load(const std::filesystem::path& folder, int modelCount) {
    DataResult<engine::Json> document = DataFile::Read(folder, kFileName);
    if (!document) {
        return DataResult<TruckCatalogue>::Fail(std::move(document.error));
    }
    std::string problem;
    FieldReader root(*document.value, "", problem);
    const engine::Json* list = nullptr;
    root.Array("trucks", list);
    TruckCatalogue catalogue;
    std::set<std::string> templates;
    // The problem is tested before the list is dereferenced, since list is still null when the
    // array could not be read.
    for (std::size_t i = 0; problem.empty() && i < list->size(); ++i) {
        std::shared_ptr<game::Firetruck_SO> truck = ReadTruck((*list)[i], i, modelCount, catalogue, problem);
        if (truck && !templates.insert(truck->truckTemplate.name()).second) {
            problem = fmt::format("trucks[{}].template: \"{}\" is used twice; each truck needs its own", i,
                                  truck->truckTemplate.name());
        }
        catalogue.trucks.push_back(std::move(truck));
    }
    if (!problem.empty()) {
        return DataResult<TruckCatalogue>::Fail(DataFile::Problem(folder, kFileName, problem));
    }
    return DataResult<TruckCatalogue>::Ok(std::move(catalogue));
}

} // namespace content
