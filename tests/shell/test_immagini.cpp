// The picture table (faces drawn from their captions, flags, message-box
// icons) and the routines that put its pictures on buttons and labels.
#include <CaricoBitmap.h>
#include <Immagini.h>

#include <Grafica.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

int contoPixel(const QImage& img, const std::function<bool(QColor)>& prova)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (prova(img.pixelColor(x, y)))
                ++n;
    return n;
}

bool rosso(QColor c) { return c.alpha() > 128 && c.red() > 150 && c.green() < 80 && c.blue() < 80; }
bool verde(QColor c) { return c.alpha() > 128 && c.green() > 100 && c.red() < 60 && c.blue() < 100; }
bool blu(QColor c) { return c.alpha() > 128 && c.blue() > 90 && c.red() < 60 && c.green() < 80; }
bool giallo(QColor c) { return c.alpha() > 128 && c.red() > 200 && c.green() > 150 && c.blue() < 60; }
bool bianco(QColor c) { return c.alpha() > 128 && c.red() > 230 && c.green() > 230 && c.blue() > 230; }
bool grigioScuro(QColor c)
{
    return c.alpha() > 128 && c.red() < 150 && c.red() > 60 && c.red() == c.green() && c.green() == c.blue();
}

QImage immagine(int numero) { return Immagine(numero).toImage(); }

bool facciaNormale(int base) { return base % 2 == 1 || base == 102; }

bool sfondo(QColor c) { return c == QColor(192, 192, 192); }

// No caption pixel in the blank border a face keeps round its caption: a
// caption too wide or too tall for its face would run into it or be cut.
bool margineVuoto(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool margine = x < MargineFacciaX || x >= img.width() - MargineFacciaX || y < MargineFacciaY ||
                                 y >= img.height() - MargineFacciaY;
            if (margine && !sfondo(img.pixelColor(x, y)))
                return false;
        }
    return true;
}

// A pixel of caption ink, not of its faint antialiased edge: red on a
// normal face, one of the two dot greys on a disabled one.
bool tinta(QColor c) { return rosso(c) || c == QColor(96, 96, 96) || c == QColor(150, 150, 150); }

// First and last rows holding caption ink, and the width between the first
// and last columns holding it.
struct Inchiostro {
    int cima = -1, fondo = -1, larghezza = 0;
};
Inchiostro inchiostro(const QImage& img)
{
    Inchiostro r;
    int sinistra = img.width(), destra = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (tinta(img.pixelColor(x, y))) {
                if (r.cima < 0)
                    r.cima = y;
                r.fondo = y;
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
            }
    r.larghezza = destra - sinistra + 1;
    return r;
}

}  // namespace

class TestImmagini : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ImpostoTabellaImmagini(TabellaImmagini::Vork); }

    // Every face of a language: drawn, of its table size, within the face
    // sizes the windows are laid out for, its caption fitting, red letters
    // on the normal face and grey dots only on the disabled one.
    void facce_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("Italian") << 1;
        QTest::newRow("French") << 2;
        QTest::newRow("Spanish") << 3;
        QTest::newRow("English") << 4;
    }
    void facce()
    {
        QFETCH(int, lingua);
        const int scarto = 1000 * (lingua - 1);
        for (int base = PrimaFaccia; base <= UltimaFaccia; ++base) {
            const int n = base + scarto;
            const QString dove = QStringLiteral("face %1 \"%2\"").arg(n).arg(DidascaliaFaccia(n));
            const QPixmap pm = Immagine(n);
            QVERIFY2(!pm.isNull(), qPrintable(dove));
            const QSize dim = DimensioneFaccia(n);
            QCOMPARE(pm.size(), dim);
            QVERIFY2(dim.height() == 17 || dim.height() == 30, qPrintable(dove));
            QVERIFY2(dim.width() >= 60 && dim.width() <= 130, qPrintable(dove));
            if (base % 2 == 0)
                QCOMPARE(dim, DimensioneFaccia(n - 1));

            const QString didascalia = DidascaliaFaccia(n);
            const QImage img = pm.toImage();
            QCOMPARE(img.pixelColor(0, 0), QColor(192, 192, 192));
            if (didascalia.isEmpty())
                continue;
            QVERIFY2(margineVuoto(img), qPrintable(dove + " runs into the margin"));
            QCOMPARE(dim.height() == 30, didascalia.contains(u'\n'));
            if (facciaNormale(base)) {
                QVERIFY2(contoPixel(img, rosso) > 0, qPrintable(dove));
            } else {
                QCOMPARE(DidascaliaFaccia(n), DidascaliaFaccia(n - 1));
                QVERIFY2(contoPixel(img, rosso) == 0, qPrintable(dove));
                QVERIFY2(contoPixel(img, grigioScuro) > 0, qPrintable(dove));
            }
        }
    }

    // Captions the windows' buttons are known by.
    void didascalie_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("Esci") << 103 << "Esci";
        QTest::newRow("Esci disabled") << 104 << "Esci";
        QTest::newRow("Cancella") << 105 << "Cancella";
        QTest::newRow("Inizializza") << 115 << "Inizializza";
        QTest::newRow("Memorizza on Ident") << 117 << "Memorizza";
        QTest::newRow("Si") << 119 << "Si";
        QTest::newRow("Save") << 3107 << "Save";
        QTest::newRow("Yes") << 3119 << "Yes";
        QTest::newRow("Cancel") << 3121 << "Cancel";
        QTest::newRow("No") << 3131 << "No";
        QTest::newRow("Rename") << 3151 << "Rename";
        QTest::newRow("OEM in Spanish") << 2149 << "OEM -> D_OEM";
        QTest::newRow("units") << 101 << "Fisici -> U.C.";
        QTest::newRow("units back") << 102 << "U.C. -> Fisici";
        QTest::newRow("no face") << 159 << "";
    }
    void didascalie()
    {
        QFETCH(int, numero);
        QFETCH(QString, atteso);
        QCOMPARE(DidascaliaFaccia(numero), atteso);
    }

    // The buttons of one window show their captions at one size, on one
    // baseline: a caption too wide for its face is condensed across and keeps
    // its height, and it fills its face rather than shrinking whole. Pairs of
    // captions without descenders whose capitals span the same rows.
    void unCorpoPerFinestra_data()
    {
        QTest::addColumn<int>("corta");
        QTest::addColumn<int>("lunga");
        QTest::addColumn<bool>("condensata");
        QTest::newRow("message box, French: OK and Abandonner") << 1125 << 1123 << true;
        QTest::newRow("message box, Italian: OK and Annulla") << 125 << 121 << false;
        QTest::newRow("message box, English: OK and Cancel") << 3125 << 3121 << false;
        QTest::newRow("message box, Spanish: No and Reintentar") << 2131 << 2129 << false;
        QTest::newRow("serial dialog, Italian: Esci and Salva") << 103 << 107 << false;
        QTest::newRow("disabled faces, French: Non and Abandonner") << 1132 << 1124 << true;
    }
    void unCorpoPerFinestra()
    {
        QFETCH(int, corta);
        QFETCH(int, lunga);
        QFETCH(bool, condensata);
        const Inchiostro a = inchiostro(immagine(corta)), b = inchiostro(immagine(lunga));
        QVERIFY(a.cima > 0 && b.cima > 0);
        QCOMPARE(b.cima, a.cima);
        QCOMPARE(b.fondo, a.fondo);
        // Capitals of the one size are at least 7 pixels high.
        QVERIFY2(a.fondo - a.cima + 1 >= 7, qPrintable(QString::number(a.fondo - a.cima + 1)));
        // A condensed caption reaches close to its margins: narrowed only as
        // much as it must be, not shrunk.
        const int spazio = DimensioneFaccia(lunga).width() - 2 * MargineFacciaX;
        if (condensata)
            QVERIFY2(b.larghezza >= spazio - 3, qPrintable(QString::number(b.larghezza)));
    }

    void senzaImmagine_data()
    {
        QTest::addColumn<int>("numero");
        for (int n : {-1, 0, 100, 159, 999, 1100, 1159, 4101, 4999, 5008, 6000})
            QTest::addRow("%d", n) << n;
    }
    void senzaImmagine()
    {
        QFETCH(int, numero);
        QVERIFY(Immagine(numero).isNull());
        QVERIFY(DimensioneFaccia(numero).isEmpty());
    }

    void bandiere()
    {
        for (int n = PrimaBandiera; n < PrimaBandiera + 4; ++n)
            QCOMPARE(Immagine(n).size(), QSize(42, 33));
        const QImage it = immagine(5000), fr = immagine(5001), es = immagine(5002), en = immagine(5003);
        QVERIFY(verde(it.pixelColor(6, 16)) && bianco(it.pixelColor(21, 16)) && rosso(it.pixelColor(36, 16)));
        QVERIFY(blu(fr.pixelColor(6, 16)) && bianco(fr.pixelColor(21, 16)) && rosso(fr.pixelColor(36, 16)));
        QVERIFY(rosso(es.pixelColor(21, 3)) && giallo(es.pixelColor(21, 16)) && rosso(es.pixelColor(21, 30)));
        QVERIFY(blu(en.pixelColor(14, 4)) && rosso(en.pixelColor(21, 16)) && bianco(en.pixelColor(5, 12)));
    }

    void icone_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("fondo");
        QTest::newRow("critical") << IconaCritica << "red";
        QTest::newRow("question") << IconaDomanda << "green";
        QTest::newRow("exclamation") << IconaEsclamativo << "yellow";
        QTest::newRow("information") << IconaInformazione << "blue";
    }
    void icone()
    {
        QFETCH(int, numero);
        QFETCH(QString, fondo);
        const QImage img = immagine(numero);
        QCOMPARE(img.size(), QSize(32, 32));
        const QHash<QString, std::function<bool(QColor)>> colori{
            {"red", rosso}, {"green", verde}, {"yellow", giallo}, {"blue", blu}};
        // The ground colour covers most of the picture, the others none.
        for (auto it = colori.begin(); it != colori.end(); ++it) {
            const int n = contoPixel(img, it.value());
            if (it.key() == fondo)
                QVERIFY2(n > 250, qPrintable(it.key()));
            else
                QVERIFY2(n < 10, qPrintable(it.key()));
        }
        // The sign on it: white on red, green and blue, black on yellow.
        if (fondo == u"yellow")
            QVERIFY(contoPixel(img, [](QColor c) { return c.alpha() > 128 && c.lightness() < 40; }) > 20);
        else
            QVERIFY(contoPixel(img, bianco) > 20);
        QCOMPARE(img.pixelColor(0, 0).alpha(), 0);
    }

    // The system message box speaks the program's language, in both tables:
    // its buttons carry the captions of the program's own OK, Yes and No faces.
    void pulsantiMessaggioSistema_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("si");
        QTest::addColumn<QString>("no");
        QTest::newRow("Italian") << 1 << "OK" << "Si" << "No";
        QTest::newRow("French") << 2 << "OK" << "Oui" << "Non";
        QTest::newRow("Spanish") << 3 << "Aceptar" << "Sí" << "No";
        QTest::newRow("English") << 4 << "OK" << "Yes" << "No";
    }
    void pulsantiMessaggioSistema()
    {
        QFETCH(int, lingua);
        QFETCH(QString, ok);
        QFETCH(QString, si);
        QFETCH(QString, no);
        auto senzaTasto = [](QAbstractButton* b) { return b ? b->text().remove(u'&') : QStringLiteral("(none)"); };
        for (TabellaImmagini tabella : {TabellaImmagini::Vork, TabellaImmagini::Utilita}) {
            ImpostoTabellaImmagini(tabella);
            DidascalieMessaggioSistema(lingua);
            const auto avviso = platform::CreoMessaggioSistema(QStringLiteral("t"), QStringLiteral("T"), 16);
            QCOMPARE(senzaTasto(avviso->button(QMessageBox::Ok)), ok);
            QCOMPARE(avviso->buttons().size(), 1);
            QCOMPARE(avviso->icon(), QMessageBox::Critical);
            const auto domanda = platform::CreoMessaggioSistema(QStringLiteral("t"), QStringLiteral("T"), 36);
            QCOMPARE(senzaTasto(domanda->button(QMessageBox::Yes)), si);
            QCOMPARE(senzaTasto(domanda->button(QMessageBox::No)), no);
            QCOMPARE(domanda->buttons().size(), 2);
            QCOMPARE(domanda->defaultButton(), domanda->button(QMessageBox::Yes));
            QCOMPARE(domanda->icon(), QMessageBox::Question);
        }
        platform::ImpostoPulsantiSistema({});
    }

    void tabellaUtilita()
    {
        ImpostoTabellaImmagini(TabellaImmagini::Utilita);
        for (int lingua = 0; lingua < 4; ++lingua)
            for (int base : {103, 104, 107, 108})
                QVERIFY(!Immagine(base + 1000 * lingua).isNull());
        for (int n = PrimaBandiera; n < PrimaBandiera + 4; ++n)
            QVERIFY(!Immagine(n).isNull());
        for (int n : {101, 105, 1119, 3158, IconaCritica, IconaInformazione})
            QVERIFY2(Immagine(n).isNull(), qPrintable(QString::number(n)));
    }

    void caricoBitmapSuiControlli()
    {
        QLabel etichetta;
        CaricoBitmap(IconaDomanda, &etichetta);
        QCOMPARE(etichetta.pixmap().toImage(), immagine(IconaDomanda));
        CaricoBitmap(800, &etichetta);  // no picture: the label keeps its own
        QCOMPARE(etichetta.pixmap().toImage(), immagine(IconaDomanda));

        QRadioButton opzione;
        CaricoBitmap(5001, &opzione);
        QCOMPARE(opzione.iconSize(), QSize(42, 33));
        QCOMPARE(opzione.icon().pixmap(opzione.iconSize()).toImage(), immagine(5001));

        QWidget senzaFigura;
        CaricoBitmap(5001, &senzaFigura);
        CaricoBitmap(5001, nullptr);
    }

    // A pair put on a button: the normal face while enabled and pressed,
    // the disabled face while disabled, as the style draws it.
    void coppiaSuUnTasto()
    {
        QPushButton tasto;
        tasto.resize(73, 25);
        CaricoFacce(&tasto, 1103, 1104);
        const QIcon icona = tasto.icon();
        QCOMPARE(tasto.iconSize(), QSize(64, 17));
        QCOMPARE(icona.pixmap(tasto.iconSize(), QIcon::Normal).toImage(), immagine(1103));
        QCOMPARE(icona.pixmap(tasto.iconSize(), QIcon::Active).toImage(), immagine(1103));
        QCOMPARE(icona.pixmap(tasto.iconSize(), QIcon::Disabled).toImage(), immagine(1104));

        QVERIFY(contoPixel(tasto.grab().toImage(), rosso) > 0);
        tasto.setEnabled(false);
        const QImage spento = tasto.grab().toImage();
        QCOMPARE(contoPixel(spento, rosso), 0);
        QVERIFY(contoPixel(spento, grigioScuro) > 0);
    }

    // A face missing from the table leaves the button's face in its place:
    // here the old normal face becomes the disabled one.
    void facciaMancante()
    {
        QPushButton tasto;
        CaricoFacce(&tasto, 3103, 3104);
        CaricoFacce(&tasto, 3107, 4108);
        const QIcon icona = tasto.icon();
        QCOMPARE(icona.pixmap(tasto.iconSize(), QIcon::Normal).toImage(), immagine(3107));
        QCOMPARE(icona.pixmap(tasto.iconSize(), QIcon::Disabled).toImage(), immagine(3103));

        // A single picture changes the face and keeps the disabled one.
        CaricoBitmap(3105, &tasto);
        QCOMPARE(tasto.icon().pixmap(tasto.iconSize(), QIcon::Normal).toImage(), immagine(3105));
        QCOMPARE(tasto.icon().pixmap(tasto.iconSize(), QIcon::Disabled).toImage(), immagine(3103));

        QPushButton nuovo;
        CaricoFacce(&nuovo, 900, 901);
        QVERIFY(nuovo.icon().isNull());
    }
};

QTEST_MAIN(TestImmagini)
#include "test_immagini.moc"
