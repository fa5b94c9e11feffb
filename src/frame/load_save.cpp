/*
 * Turns a JSON table into flat text and back. Save writes one entry for each plain or inner value;
 * Load splits the text into entries and lets readEntry put them into a new table. The text carries
 * no types, so valueOf infers them again: an entry that reads 12 loads as a number, whatever it
 * was when saved.
 */
#include "frame/load_save.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace kettle {
namespace {

// Keys and values must not contain these marks: "time<=>12:30" would be read as a nested entry and
// dropped.
constexpr const char* kEnd = "~";
constexpr const char* kNest = ":";
constexpr const char* kIs = "<=>";

// Decimal or with "0x", and with any spaces around it.
std::optional<double> numberOf(const std::string& text) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    const auto length = static_cast<std::size_t>(end - text.c_str());
    // strtod stops at the first character it cannot use, so "12px" leaves a rest and stays text.
    // "inf" parses to the end but fails the finite test below.
    const bool whole = length > 0 && text.find_first_not_of(" \t\r\n", length) == std::string::npos;
    return whole && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

Json valueOf(const std::string& text) {
    if (text == "true" || text == "false") return text == "true";
    const std::optional<double> number = numberOf(text);
    return number ? Json(*number) : Json(text);
}

// "007" and "7" are the same key.
std::string keyOf(const std::string& text) {
    return numberOf(text) ? json::textForm(valueOf(text)) : text;
}

void readEntry(const std::string& entry, Json& table) {
    const bool nested = entry.find(kNest) != std::string::npos;
    const std::vector<std::string> parts = split(entry, kNest);
    // An entry without its key or its value gives too few pieces and is skipped; the rest of the
    // file still loads.
    if (parts.size() < (nested ? 2 : 1)) return;
    const std::vector<std::string> pair = split(parts[nested ? 1 : 0], kIs);
    if (pair.size() < 2) return;

    Json& holder = nested ? table[keyOf(parts[0])] : table;
    // A new outer key starts as null and becomes an object here; a plain value already under that
    // key is replaced.
    if (!holder.is_object()) holder = Json::object();
    holder[keyOf(pair[0])] = valueOf(pair[1]);
}

}  // namespace

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        // An empty separator would match at start for ever, so the whole text is then one piece.
        const std::size_t end =
            separator.empty() ? text.size() : std::min(text.find(separator, start), text.size());
        // Only a separator at index 0 makes end 0. Inside the text an empty piece is kept: "a~~b"
        // gives "a", "" and "b".
        if (end > 0) pieces.emplace_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return pieces;
}

bool Save(const Engine& engine, const Json& table, std::string_view fileName) {
    std::string text;
    const auto append = [&text](const std::string& key, const Json& value) {
        text.append(key).append(kIs).append(json::textForm(value)).append(kEnd);
    };
    for (const auto& entry : table.items()) {
        if (!entry.value().is_structured()) {
            append(entry.key(), entry.value());
            continue;
        }
        // An empty inner object writes no entry, so its key is missing after loading.
        for (const auto& inner : entry.value().items())
            append(entry.key() + kNest + inner.key(), inner.value());
    }
    return engine.files().write(fileName, text);
}

std::optional<Json> Load(const Engine& engine, std::string_view fileName, Directory directory) {
    const std::optional<std::string> text = engine.files().read(fileName, directory);
    if (!text) {
        engine.log().print("No data to load yet.");
        return std::nullopt;
    }
    Json table = Json::object();
    for (const std::string& entry : split(*text, kEnd)) readEntry(entry, table);
    return table;
}

}  // namespace kettle
