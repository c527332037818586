// SPDX-License-Identifier: GPL-3.0-or-later
#include "arguments.h"
#include "design_names.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "eyepiece_report.h"
#include "focuser_report.h"
#include "length_text.h"
#include "number_text.h"
#include "stock_table.h"
#include "translate.h"

namespace zyk::cli {

namespace {

std::vector<double> ParseAngles(const std::string& list) {
    std::vector<double> angles;
    for (const std::string& word : analysis::SplitSizes(list, ',')) {
        double angle = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), angle);
        if (error != std::errc() || end != word.data() + word.size() || !(angle >= 0) ||
            !(angle < 45))
            throw std::invalid_argument(
                Format(Tr("angle incorrect pour --illumination : %s"), {word}));
        angles.push_back(angle);
    }
    if (angles.empty()) throw std::invalid_argument(Tr("--illumination attend des angles"));
    return angles;
}

std::vector<std::string> ParseStockSizes(const std::string& list) {
    std::vector<std::string> sizes = analysis::SplitSizes(list, ',');
    if (sizes.empty()) throw std::invalid_argument(Tr("--stock= attend des tailles"));
    return sizes;
}

// Each size of --stock= (SIZE or SIZE/BEVEL) read in the unit of --units, given before or after.
void CheckStockSizes(const std::vector<std::string>& sizes, const Presentation& presentation) {
    for (const std::string& size : sizes)
        if (size.find(',') != std::string::npos || !analysis::IsSizeText(size, presentation))
            throw std::invalid_argument(Format(Tr("taille incorrecte pour --stock : %s"), {size}));
}

LengthUnit ParseUnit(const std::string& text) {
    if (text == "mm") return LengthUnit::Millimetre;
    if (text == "in") return LengthUnit::Inch;
    throw std::invalid_argument(Format(Tr("unité inconnue pour --units : %s (mm ou in)"), {text}));
}

// An option's name and, after its first '=', its value: "--save=a.zyk" or "--save".
struct Option {
    std::string name;
    std::optional<std::string> value;
};

Option SplitOption(const std::string& arg) {
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

// The options that take a value, after '=' or as the next argument.
bool TakesValue(std::string_view name) {
    for (std::string_view option :
         {"--save", "--illumination", "--eyepieces", "--travel", "--bore", "--lang", "--units"})
        if (name == option) return true;
    return false;
}

// One argument as the command line means it: a design file, an option (with its value, when
// it takes one and has it) or a field's text (NAME=TEXT).
struct Word {
    enum class Kind { File, Option, Field } kind;
    std::string text;  // the file, or the whole NAME=TEXT
    Option option;
};

// Every argument read as a word, without judging any: the language option is read from these
// before anything else, so that every other message speaks the language it asks for.
std::vector<Word> Words(const std::vector<std::string>& args) {
    std::vector<Word> words;
    bool options = true;  // after "--", every argument is a file name
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            Option option = SplitOption(arg);
            if (!option.value && TakesValue(option.name) && i + 1 < args.size())
                option.value = args[++i];
            words.push_back({Word::Kind::Option, arg, std::move(option)});
        } else if (options && arg.find('=') != std::string::npos) {
            words.push_back({Word::Kind::Field, arg, {}});
        } else {
            words.push_back({Word::Kind::File, arg, {}});
        }
    }
    return words;
}

Language ParseLanguage(const std::string& text) {
    if (text == "fr") return Language::French;
    if (text == "en") return Language::English;
    throw std::invalid_argument(Format(Tr("langue inconnue pour --lang : %s (fr ou en)"), {text}));
}

}  // namespace

std::optional<Language> LanguageArgument(const std::vector<std::string>& args) {
    std::optional<Language> language;
    for (const Word& word : Words(args))
        if (word.kind == Word::Kind::Option && word.option.name == "--lang") {
            if (!word.option.value) throw std::invalid_argument(Tr("--lang attend fr ou en"));
            language = ParseLanguage(*word.option.value);
        }
    return language;
}

Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments out;
    std::optional<std::string> travel, bore;  // read once the unit is known
    const auto setFile = [&](const std::string& name) {
        if (out.designFile)
            throw std::invalid_argument(
                Format(Tr("un seul fichier de conception à la fois : %s"), {name}));
        out.designFile = name;
    };
    for (const Word& word : Words(args)) {
        if (word.kind == Word::Kind::File) {
            setFile(word.text);
        } else if (word.kind == Word::Kind::Option) {
            const Option& option = word.option;
            // The value of an option that needs one.
            const auto value = [&](const char* missing) -> std::string {
                if (!option.value) throw std::invalid_argument(missing);
                return *option.value;
            };
            const auto flag = [&]() {
                if (option.value)
                    throw std::invalid_argument(
                        Format(Tr("%s n'attend pas de valeur"), {option.name}));
                return true;
            };
            if (option.name == "--help" || option.name == "-h") {
                out.help = flag();
            } else if (option.name == "--version") {
                out.version = flag();
            } else if (option.name == "--json") {
                out.json = flag();
            } else if (option.name == "--profile") {
                out.profile = flag();
            } else if (option.name == "--save") {
                out.saveFile = value(Tr("--save attend un nom de fichier"));
            } else if (option.name == "--illumination") {
                const std::vector<double> angles =
                    ParseAngles(value(Tr("--illumination attend des angles")));
                out.illuminationAngles.insert(out.illuminationAngles.end(), angles.begin(),
                                              angles.end());
            } else if (option.name == "--stock") {
                // The sizes only after '=': a word after --stock is a file or a field.
                out.stock = true;
                if (option.value) out.stockSizes = ParseStockSizes(*option.value);
            } else if (option.name == "--eyepieces") {
                const std::vector<analysis::Eyepiece> set =
                    ParseEyepieces(value(Tr("--eyepieces attend une liste d'oculaires")));
                out.eyepieces.insert(out.eyepieces.end(), set.begin(), set.end());
            } else if (option.name == "--travel") {
                travel = value(Tr("--travel attend une course en mm"));
            } else if (option.name == "--bore") {
                bore = value(Tr("--bore attend un diamètre en mm"));
            } else if (option.name == "--lang") {
                out.language = ParseLanguage(value(Tr("--lang attend fr ou en")));
            } else if (option.name == "--units") {
                out.presentation.unit = ParseUnit(value(Tr("--units attend mm ou in")));
            } else {
                throw std::invalid_argument(Format(Tr("option inconnue : %s"), {option.name}));
            }
        } else {
            const size_t eq = word.text.find('=');
            const std::string name = word.text.substr(0, eq);
            const auto field = FieldByName(name);
            if (!field) throw std::invalid_argument(Format(Tr("champ inconnu : %s"), {name}));
            out.overrides.emplace_back(*field, word.text.substr(eq + 1));
        }
    }
    if (out.stockSizes) CheckStockSizes(*out.stockSizes, out.presentation);
    // In the unit of --units, given before or after, or in the unit the text names.
    const auto millimetres = [&](const std::string& text) {
        return MillimetreText(text, out.presentation.unit, '.');
    };
    if (travel) out.travel = ParseTravel(millimetres(*travel));
    if (bore) out.bore = ParseBore(millimetres(*bore));
    if (out.stock && out.saveFile)
        throw std::invalid_argument(Tr("--stock ne se combine pas avec --save"));
    if (out.stock && (out.profile || !out.illuminationAngles.empty()))
        throw std::invalid_argument(
            Tr("--stock ne se combine pas avec --illumination ni --profile"));
    if (out.travel && out.eyepieces.empty())
        throw std::invalid_argument(Tr("--travel ne sert qu'avec --eyepieces"));
    return out;
}

}  // namespace zyk::cli
