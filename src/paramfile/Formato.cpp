#include "paramfile/Formato.h"

#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "common/Text.h"

void DividiCampi(std::string& testo, const std::string& separatore, std::vector<std::string>& campi,
                 int16_t& numero) {
    for (size_t i = 1; i < campi.size(); ++i) campi[i].clear();
    std::string_view rest = testo;
    const auto trim = [](std::string_view& s, bool right) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (right && !s.empty() && s.back() == ' ') s.remove_suffix(1);
    };
    trim(rest, true);
    int count = 0;
    while (!rest.empty()) {
        ++count;
        if (campi.size() <= static_cast<size_t>(count)) campi.resize(count + 1);
        const auto p = separatore.empty() ? std::string_view::npos : rest.find(separatore);
        if (p == std::string_view::npos) {
            campi[count].assign(rest);
            rest = {};
        } else {
            campi[count].assign(rest.substr(0, p));
            rest.remove_prefix(p + separatore.size());
        }
        trim(rest, false);
    }
    numero = static_cast<int16_t>(std::min(count, 32767));
    testo.clear();
}

std::vector<std::string> splitFields(std::string_view line, const std::string& separator) {
    std::string text(line);
    std::vector<std::string> fields(1);
    int16_t n = 0;
    DividiCampi(text, separator, fields, n);
    fields.resize(static_cast<size_t>(n) + 1);
    return fields;
}

std::string PulisciValore(std::string_view testo) {
    std::string v = trimBlanks(testo);
    if (auto p = v.find('\''); p != std::string::npos) v.resize(p);
    if (auto p = v.find('\t'); p != std::string::npos) v.resize(p);
    return v;
}

std::string LeggiParametro(const std::string& file, const std::string& nome, int16_t indice,
                           const std::string& percorsoBase, Dialoghi& dialoghi) {
    if (!files::exists(file)) {
        MessaggioFileMancante(file, percorsoBase, dialoghi);
        return {};
    }
    auto lines = files::readLines(file);
    if (!lines || lines->empty()) return {};
    for (const std::string& line : *lines) {
        if (!startsWithNameExact(line, nome)) continue;
        const auto fields = splitFields(line, "|");
        const size_t wanted = static_cast<size_t>(indice) + 1;
        return indice >= 0 && wanted < fields.size() ? PulisciValore(fields[wanted])
                                                     : std::string();
    }
    return "Parametro inesistente";
}

void MessaggioFileMancante(const std::string& file, const std::string& percorsoBase,
                           Dialoghi& dialoghi) {
    const bool under =
        !percorsoBase.empty() && file.compare(0, percorsoBase.size(), percorsoBase) == 0;
    const std::string relative = under ? file.substr(percorsoBase.size()) : file;
    dialoghi.message("Non esiste il file " + displayPath(relative) +
                         "\nTrovarlo e metterlo nella cartella " + displayPath(percorsoBase),
                     "File non trovato", Buttons::Ok);
}

Status writeParameterFile(const std::string& path, const std::vector<std::string>& lines,
                          Dialoghi& dialoghi) {
    const bool readOnly = files::isReadOnly(path);
    if (readOnly) {
        dialoghi.message("Il file \xe8 sola lettura, cambio il parametro in normal per modificarlo",
                         "Attention", Buttons::Ok);
        if (Status writable = files::clearReadOnly(path); !writable) return writable;
    }
    Status written = files::writeLines(path, lines);
    if (!written && readOnly) files::setReadOnly(path);
    return written;
}

std::string ChiaveRiga(std::string_view riga, const std::string& separatore) {
    const auto p = separatore.empty() ? std::string_view::npos : riga.find(separatore);
    return upper(trimBlanks(riga.substr(0, p)));
}

bool startsWithName(std::string_view line, std::string_view name) {
    return startsWithNoCase(line, name);
}

bool startsWithNameExact(std::string_view line, std::string_view name) {
    return line.substr(0, name.size()) == name;
}

bool isLineOf(std::string_view line, std::string_view name, const std::string& separator) {
    if (name.empty() || !startsWithName(line, name)) return false;
    const std::string_view rest = line.substr(name.size());
    return rest.empty() || rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\'' ||
           (!separator.empty() && rest.substr(0, separator.size()) == separator);
}

bool keyIs(std::string_view line, std::string_view name, const std::string& separator) {
    return ChiaveRiga(line, separator) == name;
}

bool isCommentLine(std::string_view line) {
    return !line.empty() && line[0] == '\'';
}

size_t commentMark(std::string_view line, const std::string& separator) {
    const auto p = line.find('\'');
    if (p != std::string_view::npos || separator != "=") return p;
    return line.find('|');
}

LineParts splitTrailingComment(std::string_view line, const std::string& separator) {
    const auto p = commentMark(line, separator);
    if (p == std::string_view::npos) return {std::string(line), std::nullopt};
    return {std::string(line.substr(0, p)), std::string(line.substr(p + 1))};
}

void CommentRun::feed(const std::string& line) {
    if (isCommentLine(line))
        lines_.push_back(line);
    else
        lines_.clear();
}
