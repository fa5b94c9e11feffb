/*
 * Damages a text by chance, with each choice drawn from the given `Random`, so that the same seed
 * and text give the same damage. JSON is mostly decoded, changed value by value and encoded again;
 * other text, and on average one JSON text in six, has its bytes changed instead.
 */
#include "mutation.h"

#include <vector>

#include "engine/core/random.h"
#include "engine/io/json.h"

namespace kettle::test {
namespace {

// One value in so many is changed, so that a large document is searched as quickly as a small one.
constexpr int kValuesForEachChange = 8;

Json oddValue(Random& random) {
    static const Json kValues = [] {
        Json values = *json::decode(R"([null, true, false, 0, -1, 0.5, 1e-300, 3e9, -3e9, 1e19, 1e38, 1e308,
            -1e308, 9223372036854775807, -9223372036854775808, 18446744073709551615,
            "", " ", "0", "-7", "1e999", "nan", "text", "../session.dat", "/", "{}", "%s%n{0}", "a\u0000b\n",
            "file:///etc/passwd", "👶", [], [[]], [null], [1, "a"], {}, {"1": {}}, {"": null}])");
        values.push_back(std::string(5000, 'W'));
        return values;
    }();
    return kValues[random.index(kValues.size())];
}

void collect(Json& value, std::vector<Json*>& values) {
    values.push_back(&value);
    if (!value.is_structured()) return;
    for (Json& member : value) collect(member, values);
}

void changeValues(Json& document, Random& random) {
    std::vector<Json*> values;
    collect(document, values);
    // The document itself counts as a value, so the list is never empty. Twenty values allow 1 +
    // 20 / 8 = 3 changes.
    const int most = 1 + static_cast<int>(values.size()) / kValuesForEachChange;
    for (int changes = random.integer(1, most); changes > 0; --changes) {
        Json& value = *values[random.index(values.size())];
        const int kind = random.integer(1, 8);
        if (kind == 1) {
            // The copy is made first, as the source may be the target itself, its parent or its
            // child.
            value = Json(*values[random.index(values.size())]);
        } else if (kind > 3 && value.is_structured() && !value.empty()) {
            value.erase(std::next(value.begin(), random.integer(0, static_cast<int>(value.size()) - 1)));
        } else {
            value = oddValue(random);
        }
        // Erasing or replacing a value leaves pointers to its members dangling, so all are
        // gathered anew.
        values.clear();
        collect(document, values);
    }
}

void changeBytes(std::string& text, Random& random) {
    // The end is a valid place too, which also serves an empty text. Near it a replacement can
    // lengthen the text: 5 bytes written at 8 of 10 give 13.
    const std::size_t at = random.index(text.size() + 1);
    const std::size_t length = random.index(12);
    switch (random.integer(1, 4)) {
        case 1: text.resize(at); break;
        case 2: text.replace(at, length, length, static_cast<char>(random.integer(0, 255))); break;
        case 3: text.replace(at, length, json::encode(oddValue(random))); break;
        default: text.insert(at, text.substr(random.index(text.size() + 1), length));
    }
}

}  // namespace

std::string mutate(const std::string& good, Random& random) {
    if (std::optional<Json> document = json::decode(good); document && random.integer(1, 6) > 1) {
        changeValues(*document, random);
        return json::encode(*document);
    }
    std::string text = good;
    changeBytes(text, random);
    return text;
}

}  // namespace kettle::test
