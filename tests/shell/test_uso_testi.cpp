// Walks the source tree for the string and picture numbers the code uses
// (Testo(669), TestoLingua(175 + 3 * k + ...), CaricoBitmap(5004, ...),
// CaricoFacce(tasto, 103 + ..., 104 + ...)) and fails on any number that has
// no text, or no picture, in one of the four languages. Only a number that
// opens an argument is taken; numbers built at run time from variables alone
// are out of its reach.
#include "BasiVuote.h"

#include <Immagini.h>
#include <Testi.h>

#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {

struct Uso {
    QString funzione;
    int numero;
    bool spostato;  // the code adds an offset of its own to the number
    QString dove;
};

// Arguments of the call whose "(" is at `aperta`, split at the commas of its
// own level.
QStringList argomenti(const QString& testo, qsizetype aperta)
{
    QStringList args;
    QString corrente;
    int livello = 0;
    for (qsizetype i = aperta + 1; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++livello;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (livello == 0) {
                args.append(corrente);
                return args;
            }
            --livello;
        } else if (c == u',' && livello == 0) {
            args.append(corrente);
            corrente.clear();
            continue;
        }
        corrente.append(c);
    }
    return {};  // unbalanced: not a call
}

// Which arguments of each routine hold a string or picture number.
const QHash<QString, QList<int>>& argomentiNumero()
{
    static const QHash<QString, QList<int>> a{
        {QStringLiteral("Testo"), {0}},
        {QStringLiteral("TestoLingua"), {0}},
        {QStringLiteral("CaricoBitmap"), {0}},
        {QStringLiteral("CaricoFacce"), {1, 2}},
        {QStringLiteral("MettoFacce"), {2}},  // the odd face; its even partner follows
    };
    return a;
}

QList<Uso> cercoUsi(const QString& testo, const QString& file)
{
    static const QRegularExpression chiamata(
        QStringLiteral(R"(\b(Testo|TestoLingua|CaricoBitmap|CaricoFacce|MettoFacce)\s*\()"));
    static const QRegularExpression numeroIniziale(QStringLiteral(R"(^\s*(\d+)\s*(?:([-+*/])[\s\S]*)?$)"));
    QList<Uso> usi;
    for (auto it = chiamata.globalMatch(testo); it.hasNext();) {
        const auto m = it.next();
        const QString funzione = m.captured(1);
        const QStringList args = argomenti(testo, m.capturedEnd() - 1);
        for (int indice : argomentiNumero().value(funzione)) {
            const auto n = numeroIniziale.match(args.value(indice));
            if (n.hasMatch()) {
                const int riga = int(testo.left(m.capturedStart()).count(u'\n')) + 1;
                const int numero = n.captured(1).toInt();
                const QString dove = QStringLiteral("%1:%2").arg(file).arg(riga);
                usi.append({funzione, numero, !n.captured(2).isEmpty(), dove});
                if (funzione == u"MettoFacce")
                    usi.append({funzione, numero + 1, false, dove});
            }
        }
    }
    return usi;
}

QList<Uso> cercoUsiNellaCartella(const QString& cartella, const QStringList& escluse)
{
    QList<Uso> usi;
    QDirIterator it(cartella, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        const QString relativo = QDir(cartella).relativeFilePath(percorso);
        if (std::any_of(escluse.begin(), escluse.end(),
                        [&](const QString& e) { return relativo.startsWith(e); }))
            continue;
        QFile f(percorso);
        if (f.open(QIODevice::ReadOnly))
            usi += cercoUsi(QString::fromUtf8(f.readAll()), relativo);
    }
    return usi;
}

// The numbers a use stands for: a base (below 1000) in each of the four
// languages, a number already carrying its language as it is.
QList<int> numeriDaVerificare(int numero)
{
    if (numero >= 1000)
        return {numero};
    return {numero, numero + 1000, numero + 2000, numero + 3000};
}

// A base the table leaves empty on purpose may still open a sum: the code
// adds its own offset (574 + kind) and the number it reaches is out of sight.
void verificoUsi(const QList<Uso>& usi, const QSet<int>& vuote)
{
    for (const Uso& u : usi) {
        const bool testo = u.funzione.startsWith(QStringLiteral("Testo"));
        if (testo && u.spostato && vuote.contains(u.numero))
            continue;
        for (int n : numeriDaVerificare(u.numero)) {
            const bool presente = testo ? !TestoLingua(n).isEmpty() : !Immagine(n).isNull();
            QVERIFY2(presente, qPrintable(QStringLiteral("%1: %2(%3) has no %4 for %5")
                                              .arg(u.dove, u.funzione).arg(u.numero)
                                              .arg(testo ? "text" : "picture").arg(n)));
        }
    }
}

const QString Sorgenti = QStringLiteral(VORK_SORGENTI);
const QString CartellaUtilita = QStringLiteral("utility/");

}  // namespace

class TestUsoTesti : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase()
    {
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        ImpostoTabellaImmagini(TabellaImmagini::Vork);
    }

    void letturaDelleChiamate_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QList<int>>("numeri");
        QTest::newRow("method") << "app.TitoloMsg = app.Testo(171);" << QList<int>{171};
        QTest::newRow("language built in") << "TestoLingua(175 + 3 * k + 1000 * (l - 1))" << QList<int>{175};
        QTest::newRow("whole number") << "TestoLingua(2669)" << QList<int>{2669};
        QTest::newRow("spread over lines") << "Testo(\n    574 +\n tipo)" << QList<int>{574};
        QTest::newRow("number then name") << "Testo(12abc)" << QList<int>{};
        QTest::newRow("variable") << "TestoLingua(numero); Testo(base + 1)" << QList<int>{};
        QTest::newRow("other routine") << "MostroTesto(5); ContoTesto(7)" << QList<int>{};
        QTest::newRow("declaration") << "QString TestoLingua(int numero);" << QList<int>{};
        QTest::newRow("nested call") << "Testo(Conto(3), 4)" << QList<int>{};
        QTest::newRow("picture") << "CaricoBitmap(5004, Immagine);" << QList<int>{5004};
        QTest::newRow("pair") << "CaricoFacce(ui.Esci, 103 + off, 104 + off);" << QList<int>{103, 104};
        QTest::newRow("pair by variable") << "CaricoFacce(t, n, n + 1);" << QList<int>{};
        QTest::newRow("pair from its odd face") << "MettoFacce(app_, ui.Salva, 107);" << QList<int>{107, 108};
    }
    void letturaDelleChiamate()
    {
        QFETCH(QString, codice);
        QFETCH(QList<int>, numeri);
        QList<int> trovati;
        for (const Uso& u : cercoUsi(codice, QStringLiteral("prova.cpp")))
            trovati.append(u.numero);
        QCOMPARE(trovati, numeri);
    }

    void usiDelProgramma()
    {
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        ImpostoTabellaImmagini(TabellaImmagini::Vork);
        const QList<Uso> usi = cercoUsiNellaCartella(Sorgenti, {CartellaUtilita});
        QVERIFY2(!usi.isEmpty(), "the walk found no use: wrong source folder?");
        verificoUsi(usi, BasiVuote(QStringLiteral(":/testi/TESTI_VORK.TSV")));
    }

    void usiDellUtilita()
    {
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_UTILITA.TSV"));
        ImpostoTabellaImmagini(TabellaImmagini::Utilita);
        verificoUsi(cercoUsiNellaCartella(Sorgenti + u'/' + CartellaUtilita, {}), {});
    }
};

QTEST_MAIN(TestUsoTesti)
#include "test_uso_testi.moc"
