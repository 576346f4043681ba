// What the five card windows show and how they take what is typed: the list
// of entries, the card fields, makes with blanks and accents, and names the
// archive cannot use.
#include "BancoSchede.h"

#include <Caratteri.h>
#include <CancFile.h>
#include <Infile.h>
#include <Memorf.h>
#include <Programma.h>
#include <RiquadroScheda.h>

#include <RispostaModale.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtTest>

using archivio::FinestraSchede;
using archivio::Genere;

namespace {

// The window as its opener makes it, by its name.
std::unique_ptr<FinestraSchede> Apro(BancoSchede& b, const QString& nome)
{
    if (nome == u"Infile")
        return std::make_unique<archivio::Infile>(b.app, *b.c, nullptr);
    if (nome == u"Programma")
        return std::make_unique<archivio::Programma>(b.app, *b.c, nullptr);
    if (nome == u"Memorf")
        return std::make_unique<archivio::Memorf>(b.app, *b.c, [](const QString&) {}, nullptr);
    return std::make_unique<archivio::CancFile>(b.app, *b.c, nome == u"CancFileD" ? Genere::Registrazione
                                                                                   : Genere::Immagine,
                                                nullptr);
}

Genere GenereDi(const QString& nome)
{
    return nome == u"Memorf" || nome == u"CancFileD" ? Genere::Registrazione : Genere::Immagine;
}

QStringList Righe(const FinestraSchede& w)
{
    QStringList r;
    for (int i = 0; i < w.NumeroRighe(); ++i)
        r << w.ElencoEsi->model()->index(i, 0).data().toString();
    return r;
}

// Shows the window and lets its layout settle.
void Mostro(QWidget& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
}

// Types into a card field as the installer does: a click into it, then the keys.
void Digito(QLineEdit* campo, const QString& testo)
{
    QTest::mouseClick(campo, Qt::LeftButton);
    QVERIFY(campo->hasFocus());
    QTest::keyClicks(campo, testo);
}

// Where the box draws its cursor: at the box's left edge when the box shows
// its text from the start with the cursor there.
int Cursore(QLineEdit* e)
{
    return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}

}  // namespace

class TestFinestraSchede : public QObject {
    Q_OBJECT
    int beep_ = 0;

private slots:
    // Text is measured in the program's own font, whatever the machine has.
    void initTestCase() { UsoCarattereProgramma(); }

    void finestre_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char* n : {"Infile", "CancFile", "Programma", "Memorf", "CancFileD"})
            QTest::newRow(n) << QString(n);
    }

    // Entries whose makes and models are long (lines wider than the list)
    // and differ only at their ends: one column, every line whole, the list
    // scrolling sideways.
    void elencoInUnaColonna_data() { finestre_data(); }
    void elencoInUnaColonna()
    {
        QFETCH(QString, nome);
        BancoSchede b;
        const Genere g = GenereDi(nome);
        for (int i = 0; i < 40; ++i)
            b.Scheda(g, QString(45, u'M') + QString(" %1").arg(i % 3),
                     QString("MODELLO DAL NOME LUNGHISSIMO, SERIE SPECIALE %1").arg(i) + QString(i % 4, u'X'),
                     QString("T%1").arg(i));
        b.Scheda(g, "ZZ", "Z", "ULTIMA");
        auto w = Apro(b, nome);
        Mostro(*w);
        QListView* elenco = w->ElencoEsi;
        QCOMPARE(w->NumeroRighe(), 41);
        const QRect vista = elenco->viewport()->rect();
        int visibili = 0;
        int larghezzaMassima = 0;
        const int x0 = elenco->visualRect(elenco->model()->index(0, 0)).left();
        for (int i = 0; i < w->NumeroRighe(); ++i) {
            const QModelIndex indice = elenco->model()->index(i, 0);
            const QRect r = elenco->visualRect(indice);
            QCOMPARE(r.left(), x0);  // one column
            if (i > 0)
                QVERIFY(r.top() > elenco->visualRect(elenco->model()->index(i - 1, 0)).top());
            QStyleOptionViewItem opzioni;
            opzioni.initFrom(elenco);
            opzioni.font = elenco->font();
            // What the line needs, as a plain line of a list.
            const int serve = QStyledItemDelegate().sizeHint(opzioni, indice).width();
            larghezzaMassima = std::max(larghezzaMassima, serve);
            if (!r.intersects(vista))
                continue;
            ++visibili;
            QVERIFY2(serve <= r.width(), qPrintable(QString("%1: %2 of %3").arg(indice.data().toString()).arg(r.width()).arg(serve)));
        }
        QVERIFY(visibili > 1);
        // A line wider than the list is reached by scrolling sideways.
        QVERIFY2(larghezzaMassima > vista.width(), qPrintable(QString("%1 %2").arg(larghezzaMassima).arg(vista.width())));
        QVERIFY(elenco->horizontalScrollBar()->maximum() >= larghezzaMassima - vista.width());
    }

    // A field left after typing shows its text from the start.
    void campoLasciatoDaCapo_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("testo");
        QTest::newRow("model") << 1 << "Classe A 180 CDI Avantgarde";
        QTest::newRow("notes") << 7 << "Riduttore sostituito, iniettori nuovi";
    }
    void campoLasciatoDaCapo()
    {
        QFETCH(int, campo);
        QFETCH(QString, testo);
        BancoSchede b;
        archivio::Infile w(b.app, *b.c, nullptr);
        Mostro(w);
        QLineEdit* e = w.Scheda->Inf_Scheda[size_t(campo)];
        Digito(e, testo);
        // Then a click into another field.
        QTest::mouseClick(w.Scheda->Inf_Scheda[2], Qt::LeftButton);
        QVERIFY(!e->hasFocus());
        QCOMPARE(e->text().trimmed(), testo);
        e->grab();  // drawn as the installer sees it
        QVERIFY2(Cursore(e) < e->width() / 4, qPrintable(QString::number(Cursore(e))));
        QCOMPARE(e->cursorPosition(), 0);
    }

    // A card shown by a click shows its long values from the start too.
    void schedaMostrataDaCapo()
    {
        BancoSchede b;
        const QString lungo = "Un modello dal nome davvero molto lungo";
        b.Scheda(Genere::Immagine, "Fiat", lungo, "AB1");
        archivio::Infile w(b.app, *b.c, nullptr);
        Mostro(w);
        QTest::mouseClick(w.ElencoEsi->viewport(), Qt::LeftButton, {},
                          w.ElencoEsi->visualRect(w.ElencoEsi->model()->index(0, 0)).center());
        QLineEdit* e = w.Scheda->Inf_Scheda[1];
        QCOMPARE(e->text(), lungo);
        e->grab();
        QVERIFY(Cursore(e) < e->width() / 4);
        QCOMPARE(e->cursorPosition(), 0);
    }

    // A make stored with leading blanks is found by typing its start; an
    // accented make sorts with its plain letter.
    void marcheConSpaziEAccenti_data() { finestre_data(); }
    void marcheConSpaziEAccenti()
    {
        QFETCH(QString, nome);
        BancoSchede b;
        const Genere g = GenereDi(nome);
        b.Scheda(g, "ZETA", "Uno", "Z1");
        b.Scheda(g, "  Yota", "Corolla", "Y1");
        b.Scheda(g, QString::fromUtf8("ÉCLAIR"), "Due", "E2");
        b.Scheda(g, "Eclair", "Tre", "E1");
        b.Scheda(g, "Fiat", "Punto", "F1");
        auto w = Apro(b, nome);
        Mostro(*w);
        QCOMPARE(Righe(*w), QStringList({"ECLAIR Tre", QString::fromUtf8("ÉCLAIR Due"), "FIAT Punto", "YOTA Corolla",
                                         "ZETA Uno"}));
        QLineEdit* marca = w->Scheda->Inf_Scheda[0];
        Digito(marca, "yo");
        QCOMPARE(Righe(*w), QStringList({"YOTA Corolla"}));
        QTest::keyClick(marca, Qt::Key_Backspace);
        QTest::keyClick(marca, Qt::Key_Backspace);
        QTest::sendKeyEvent(QTest::Click, marca, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
        QCOMPARE(Righe(*w), QStringList({"ECLAIR Tre", QString::fromUtf8("ÉCLAIR Due")}));
        // The line clicked shows its own card.
        QTest::mouseClick(w->ElencoEsi->viewport(), Qt::LeftButton, {},
                          w->ElencoEsi->visualRect(w->ElencoEsi->model()->index(1, 0)).center());
        QCOMPARE(w->Scheda->Valore(1), QString("Due"));
    }

    // A make or model that cannot be a folder name is refused with the
    // reason in the window's message line, or in a message box where the
    // window has none, the focus on the field.
    void nomeRifiutatoConIlPerche_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("targa");
        QTest::addColumn<int>("campo");
        QTest::newRow("Programma, make .") << "Programma" << "." << "Punto" << "" << 0;
        QTest::newRow("Programma, model with a backslash") << "Programma" << "Fiat" << "a\\b" << "" << 1;
        QTest::newRow("Memorf, plate ..") << "Memorf" << "Fiat" << "Punto" << ".." << 8;
        QTest::newRow("Memorf, model with a slash") << "Memorf" << "Fiat" << "zz/1" << "AB1" << 1;
    }
    void nomeRifiutatoConIlPerche()
    {
        QFETCH(QString, nome);
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(QString, targa);
        QFETCH(int, campo);
        BancoSchede b;
        b.c->TipoCentralina = 0;
        QStringList messaggi;
        RispostaModale ok([&](QWidget* m) { Rispondo(m, "TastoOK", messaggi); });
        auto w = Apro(b, nome);
        Mostro(*w);
        if (w->Segnalazione)
            w->Segnalazione->setText("T316");  // what the last programming said
        Digito(w->Scheda->Inf_Scheda[0], marca);
        Digito(w->Scheda->Inf_Scheda[1], modello);
        if (QLineEdit* e = w->Scheda->Inf_Scheda[8])
            Digito(e, targa);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        if (w->Segnalazione) {
            QCOMPARE(w->Segnalazione->text(), QString("T710"));
            QVERIFY(messaggi.isEmpty());
        } else {
            QTRY_COMPARE(messaggi, QStringList{"T710"});
        }
        QCOMPARE(b.beep, 1);
        QCOMPARE(w->focusWidget(), w->Scheda->Inf_Scheda[size_t(campo)]);
        QVERIFY(w->isVisible());
        w.reset();
        QVERIFY(b.Righe(GenereDi(nome)).isEmpty());
    }
};

QTEST_MAIN(TestFinestraSchede)
#include "test_finestraschede.moc"
