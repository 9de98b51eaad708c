// Every subcommand's --json document, read back with Qt's JSON reader.
#include "support/RigaDiComando.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Parses the captured standard output. A parse error or a non-object is recorded as a failure, and
// an empty object is then returned, so later field checks fail by value instead of crashing.
QJsonObject parsed(const Uscita& u) {
    QJsonParseError errore;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(u.out), &errore);
    EXPECT_EQ(errore.error, QJsonParseError::NoError) << errore.errorString().toStdString();
    EXPECT_TRUE(doc.isObject());
    return doc.object();
}

// gtest builds a new fixture for each test, so each test gets its own demo, and writes made by set
// do not carry over.
class CliJson : public ::testing::Test {
protected:
    Uscita run(std::vector<std::string> args) const {
        // The options go right after the subcommand: {"get", "X"} becomes {"get", "--install",
        // path, "--json", "X"}. args must not be empty.
        args.insert(args.begin() + 1, {"--install", demo.path(), "--json"});
        return vantor(args);
    }
    DemoCopy demo;
};

TEST_F(CliJson, List) {
    const QJsonObject o = parsed(run({"list"}));
    const QJsonArray macchine = o["machines"].toArray();
    // The demo holds three machines, and the third is PUNZONATRICE.
    ASSERT_EQ(macchine.size(), 3);
    const QJsonObject p = macchine[2].toObject();
    EXPECT_EQ(p["name"].toString(), "PUNZONATRICE");
    const QJsonArray file = p["files"].toArray();
    // Files are listed in order: the machine file, its post-processor TXT and its personalisation
    // INI.
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0].toObject()["kind"].toString(), "mac");
    EXPECT_EQ(file[1].toObject()["name"].toString(), "PPRPUNZ.TXT");
    EXPECT_EQ(file[2].toObject()["name"].toString(), "PUNZ_CLIENTE.INI");
    EXPECT_TRUE(file[2].toObject()["exists"].toBool());
}

TEST_F(CliJson, GetOfATableAndOfABlock) {
    const QJsonObject testa = parsed(run({"get", "PUNZONATRICE", "TESTA"}));
    EXPECT_EQ(testa["shape"].toString(), "table");
    EXPECT_TRUE(testa["present"].toBool());
    // begin is null for a table and an object for a block, as the TOPFILEBEGIN case shows.
    EXPECT_TRUE(testa["begin"].isNull());
    const QJsonArray righe = testa["rows"].toArray();
    ASSERT_EQ(righe.size(), 3);
    const QJsonObject seconda = righe[1].toObject();
    EXPECT_EQ(seconda["row"].toInt(), 2);
    // row is the 1-based position in the table, and line is the line number in the file.
    EXPECT_EQ(seconda["line"].toInt(), 53);
    EXPECT_EQ(seconda["values"].toArray()[1].toString(), "250.5");
    EXPECT_EQ(seconda["comment"].toString(), "marcatore");

    const QJsonObject blocco = parsed(run({"get", "PUNZONATRICE", "TOPFILEBEGIN"}));
    EXPECT_EQ(blocco["shape"].toString(), "block");
    EXPECT_EQ(blocco["begin"].toObject()["values"].toArray()[0].toString(), "4");
    EXPECT_EQ(blocco["rows"].toArray().size(), 4);

    // An absent parameter exits with 1 but still prints JSON, with present false.
    const Uscita assente = run({"get", "PUNZONATRICE", "ALTERNATIVETOOLS", "--file", "mac"});
    EXPECT_EQ(assente.codice, 1);
    EXPECT_FALSE(parsed(assente)["present"].toBool());
}

TEST_F(CliJson, SetDryRunAndSet) {
    // The value is passed as UTF-8. A dry run reports the new line, but neither writes nor makes a
    // backup.
    const QJsonObject prova =
        parsed(run({"set", "PUNZONATRICE", "DESCRIZIONE", "Met\xc3\xa0", "--dry-run"}));
    EXPECT_TRUE(prova["changed"].toBool());
    EXPECT_FALSE(prova["written"].toBool());
    EXPECT_TRUE(prova["backup"].isNull());
    EXPECT_EQ(prova["new"].toString(), QString::fromUtf8("DESCRIZIONE|Met\xc3\xa0"));

    const QJsonObject fatto = parsed(run({"set", "PUNZONATRICE", "DESCRIZIONE", "Met\xc3\xa0"}));
    EXPECT_TRUE(fatto["written"].toBool());
    EXPECT_EQ(fatto["line"].toInt(), 8);
    EXPECT_TRUE(fatto["backup"].toString().contains(".MAC.OLD"));
    EXPECT_EQ(fatto["file"].toObject()["kind"].toString(), "mac");
}

TEST_F(CliJson, CheckCountsItsFindings) {
    // check exits with 1 because the demo holds one error. The findings array must count errors
    // plus warnings.
    const Uscita u = run({"check"});
    EXPECT_EQ(u.codice, 1);
    const QJsonObject o = parsed(u);
    const QJsonArray rilievi = o["findings"].toArray();
    EXPECT_EQ(rilievi.size(), o["errors"].toInt() + o["warnings"].toInt());
    EXPECT_EQ(o["errors"].toInt(), 1);
    EXPECT_EQ(o["files"].toInt(), 9);
    const QJsonObject primo = rilievi[0].toObject();
    EXPECT_EQ(primo["code"].toString(), "VAN001");
    EXPECT_EQ(primo["severity"].toString(), "warning");
    EXPECT_EQ(primo["file"].toString(), "LASER.TXT");
    EXPECT_EQ(primo["line"].toInt(), 69);
    EXPECT_EQ(primo["name"].toString(), "MICROGIUNZIONI");
    EXPECT_TRUE(primo["suggestion"].isNull());
}

TEST_F(CliJson, DiffOfTwoMachines) {
    // The two machines differ, so diff exits with 1. The pairs are compared file by file, the
    // machine file first.
    const Uscita u = run({"diff", "--machines", "PUNZONATRICE", "PLASMA"});
    EXPECT_EQ(u.codice, 1);
    const QJsonObject o = parsed(u);
    EXPECT_GT(o["differences"].toInt(), 0);
    const QJsonArray coppie = o["pairs"].toArray();
    ASSERT_EQ(coppie.size(), 3);
    const QJsonObject mac = coppie[0].toObject();
    EXPECT_EQ(mac["old"].toObject()["name"].toString(), "MAC/PUNZONATRICE.MAC");
    bool pinze = false;
    for (const QJsonValue v : mac["parameters"].toArray()) {
        const QJsonObject p = v.toObject();
        if (p["name"].toString() != "PINZE") continue;
        pinze = true;
        // The plasma cutter has no clamps.
        EXPECT_EQ(p["change"].toString(), "removed");
        // A removed row has only an old side: oldLine is set, while new and newLine are null.
        const QJsonObject riga = p["rows"].toArray()[0].toObject();
        EXPECT_EQ(riga["oldLine"].toInt(), 73);
        EXPECT_TRUE(riga["new"].isNull());
        EXPECT_TRUE(riga["newLine"].isNull());
    }
    EXPECT_TRUE(pinze);
}

TEST_F(CliJson, Report) {
    demo.takeWorkingCopies();
    // This set runs without --json, so it calls vantor directly instead of going through run.
    ASSERT_EQ(vantor({"set", "--install", demo.path(), "PUNZONATRICE", "PINZE", "4", "80", "25",
                      "100", "30", "200"})
                  .codice,
              0);
    const QJsonObject o = parsed(run({"report", "PUNZONATRICE"}));
    EXPECT_EQ(o["machine"].toString(), "PUNZONATRICE");
    EXPECT_EQ(o["language"].toString(), "ITA");
    const QJsonArray file = o["files"].toArray();
    ASSERT_EQ(file.size(), 3);
    const QJsonObject mac = file[0].toObject();
    EXPECT_TRUE(mac["workingCopy"].toString().endsWith("~ConfigTMP/PUNZONATRICE.MAC"));
    int diversi = 0;
    // A parameter counts as differing only where "differs" is not null. Only PINZE, changed by the
    // set above, may qualify.
    for (const QJsonValue v : mac["parameters"].toArray()) {
        const QJsonObject p = v.toObject();
        if (p["differs"].isNull()) continue;
        ++diversi;
        EXPECT_EQ(p["name"].toString(), "PINZE");
        EXPECT_EQ(p["differs"].toString(), "changed");
    }
    EXPECT_EQ(diversi, 1);
    bool matricola = false;
    // Lines the catalog does not know are listed under unknownLines, and the demo's MATRICOLA line
    // must be among them.
    for (const QJsonValue v : mac["unknownLines"].toArray())
        matricola = matricola || v.toObject()["values"].toArray()[0].toString() == "MATRICOLA";
    EXPECT_TRUE(matricola);
}

} // namespace
