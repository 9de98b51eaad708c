/*
 * Turns section [PARAMETROn] of the settings file into a custom button's editor request. The
 * editor kind comes from TIPOPARAMETRO, the field count from NUMVALORI checked against that kind's
 * limit, and the file and parameter name from TIPOFILE. A bad key gives an Invalid failure naming
 * the file, the section, the key and its value. An INI choice without a usable file name in stato
 * gives a Missing failure instead.
 */
#include "machine/Personalizzazioni.h"

#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Numeri.h"
#include "common/Text.h"
#include "machine/PulsantiMacchina.h"
#include "state/StatoApplicazione.h"

#include <charconv>
#include <optional>

std::string LeggiPersonale(int n, const std::string& chiave, const std::string& fileImpostazioni) {
    // Reads key chiave of the section PARAMETRO followed by n as FormattaNumero writes it, with an
    // empty default.
    return LeggiIni("PARAMETRO" + FormattaNumero(n, 1, 0), chiave, "", fileImpostazioni);
}

// Matching ignores case and surrounding blanks; any other word, empty included, selects the option
// editor.
int TipoDaTesto(std::string_view parola) {
    using namespace tipo_editor;
    const std::string p = upper(trimBlanks(parola));
    if (p == "NUMERICO") return Lista;
    if (p == "STRINGA") return Testo;
    if (p == "FOLDER") return CartellaSenzaBarra;
    if (p == "FOLDERBSLASH") return CartellaConBarra;
    if (p == "FILE") return NomeFile;
    return Opzioni;
}

namespace {

// Accepts one leading plus sign and nothing after the digits: " +12 " gives 12, while "", "12a"
// and "1.5" give none. A minus sign is accepted and then rejected by the range check.
std::optional<int> numeroIntero(const std::string& testo) {
    const std::string t = TagliaSpazi(testo);
    const char* inizio = t.data() + (t.starts_with('+') ? 1 : 0);
    int n = 0;
    const auto [fine, errore] = std::from_chars(inizio, t.data() + t.size(), n);
    if (t.empty() || errore != std::errc() || fine != t.data() + t.size()) return std::nullopt;
    return n;
}

// The most fields, key included, the editor of a kind can show.
int campiMassimi(int tipo) {
    switch (tipo) {
    case tipo_editor::Opzioni:
        return 8;
    case tipo_editor::Lista:
        return 13;
    default:
        return 2; // one text and its key
    }
}

const char* const nessunCustomPar = "Nessun CustomPar configurato nel file Txt";
const char* const inesistente = "Parametro inesistente";

} // namespace

Result<RichiestaPersonale> RichiestaDelPulsante(int n, const std::string& nome,
                                                const StatoApplicazione& stato) {
    const std::string& impostazioni = stato.FileImpostazioni;
    const auto sbagliato = [&](const std::string& chiave, const std::string& motivo) {
        return Status::failure(ErrorCode::Invalid,
                               "Il pulsante " + nome + " non \xe8 configurato bene: nel file " +
                                   impostazioni + ", sezione [PARAMETRO" + FormattaNumero(n, 1, 0) +
                                   "], la chiave " + chiave + " " + motivo + ".");
    };

    RichiestaPersonale r;
    auto& p = r.parametro;
    p.TipoEditor = TipoDaTesto(LeggiPersonale(n, "TIPOPARAMETRO", impostazioni));
    p.ChiaveNascosta = true;
    p.SenzaCommento = false;

    const std::string valori = LeggiPersonale(n, "NUMVALORI", impostazioni);
    const auto numero = numeroIntero(valori);
    if (!numero)
        return sbagliato("NUMVALORI",
                         valori.empty() ? "manca o \xe8 vuota"
                                        : "vale \"" + valori + "\", che non \xe8 un numero intero");
    const int massimo = campiMassimi(p.TipoEditor);
    // The limit depends on the kind: a list with NUMVALORI 14 fails with "va da 1 a 13", and text,
    // folder and file kinds allow only 1 or 2.
    if (*numero < 1 || *numero > massimo)
        return sbagliato("NUMVALORI", "vale " + std::to_string(*numero) +
                                          ": per questo tipo di parametro va da 1 a " +
                                          std::to_string(massimo));
    p.NumCampi = *numero;

    const std::string tipoFile = upper(trimBlanks(LeggiPersonale(n, "TIPOFILE", impostazioni)));
    std::string nomeFile;
    if (tipoFile == "TXT") {
        nomeFile = stato.NomeTxt;
        // For TXT the button's name is the parameter name as it stands.
        p.Nome = nome;
    } else if (tipoFile == "INI") {
        // A blank before a comment on the CUSTOMPAR line stays in the name: it must not hide the
        // INI extension, which chooses the separator "=".
        nomeFile = TagliaSpazi(stato.NomeIni);
        // A blank INI name or the text "Parametro inesistente" means no custom file is set up.
        if (nomeFile.empty() || nomeFile == inesistente)
            return Status::failure(ErrorCode::Missing, nessunCustomPar);
        p.Nome = NomeSuggerimentoPersonale(nome);
        if (trimBlanks(p.Nome).empty())
            return sbagliato("NOMEPARAMETRO",
                             "vale \"" + nome + "\": manca il nome del parametro dopo CUSTOMPAR");
    } else {
        // The value quoted is the trimmed, upper-cased text, not the raw one.
        return sbagliato("TIPOFILE", "vale \"" + tipoFile + "\": deve essere TXT o INI");
    }
    r.file = files::inFolder(stato.PercorsoBase, nomeFile);
    return r;
}
