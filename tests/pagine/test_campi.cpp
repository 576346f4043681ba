// The value box, the combo, the idle scroll bar, the linked bounds and the
// Enter order of the page editors.
#include "Ospite.h"

#include <BarraMin.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <Legami.h>
#include <OrdineInvio.h>
#include <TabelleParametri.h>
#include <Valori.h>

#include <QLineEdit>
#include <QtTest>

// Drives the page editors as a user would, with real key and focus events inside an `Ospite`
// window, and checks text, colour and signals. Much of the behaviour happens on leaving an editor:
// the text is put back in standard form, compared with the running value and, where linked, passed
// on as a bound for another box. That is why many tests create a second editor just to take the
// focus away. Those tests wait for `pronta` first, since focus events need an active window. The
// editors are children of the window, which deletes them.
class TestCampi : public QObject {
    Q_OBJECT
private slots:
    void formaStandard_data();
    void formaStandard();
    void tasti_data();
    void tasti();
    void tastiConModificatori();
    void uscita_data();
    void uscita();
    void rossoResta();
    void bloccato();
    void incollatoDiventaNumero();
    void limitiLegati();
    void combo();
    void comboBloccata();
    void barra();
    void ordineInvio();
};

void TestCampi::formaStandard_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");
    QTest::newRow("25") << 25.0 << "      25";
    QTest::newRow("zero") << 0.0 << "       0";
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2.
    QTest::newRow("meta in su") << 2.5 << "       3";
    QTest::newRow("meta negativa") << -2.5 << "      -3";
    QTest::newRow("otto cifre") << 12345678.0 << "12345678";
    // Eight is a minimum width, not a limit: a ninth digit is kept rather than cut off.
    QTest::newRow("nove cifre restano") << 100000000.0 << "100000000";
}

void TestCampi::formaStandard()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(FormaStandard(valore), testo);
}

void TestCampi::tasti_data()
{
    QTest::addColumn<QString>("iniziale");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("risultato");
    QTest::newRow("cifre e lettera") << "" << "12a" << "12";
    // The digits are appended first, making 300012, and then the space empties the whole box, not
    // just the last character.
    QTest::newRow("spazio svuota") << "3000" << "12 " << "";
    QTest::newRow("spazio poi cifre") << "3000" << " 7" << "7";
    QTest::newRow("punto e meno scartati") << "" << "1.5-2" << "152";
    QTest::newRow("segno piu scartato") << "" << "+4" << "4";
    // The ninth and tenth digits are refused as they are typed; the first eight stay as they were.
    QTest::newRow("al massimo otto") << "" << "1234567890" << "12345678";
}

void TestCampi::tasti()
{
    QFETCH(QString, iniziale);
    QFETCH(QString, digitato);
    QFETCH(QString, risultato);
    Ospite o;
    auto* c = new CampoValore(&o.finestra);
    DescrParametro r;
    // This format decides which characters pass: it has no point and no minus, so both are dropped
    // and "1.5-2" leaves 152.
    r.Formato = QStringLiteral("#0");
    c->Lego(&r, [&r] { return r.ValoreRAM; });
    c->AmmettoCaratteri(QStringLiteral(".-"));  // refused all the same: the format has neither
    c->show();
    c->setText(iniziale);
    // With the cursor at the end the typed digits follow the initial text instead of going in
    // front of it. The keys are sent straight to the box, so this test does not wait for the
    // window to be active.
    c->setCursorPosition(iniziale.size());
    Digito(c, digitato);
    QCOMPARE(c->text(), risultato);
}

void TestCampi::tastiConModificatori()
{
    Ospite o;
    auto* c = new CampoValore(&o.finestra);
    c->show();
    c->setText(QStringLiteral("12"));
    c->setCursorPosition(2);
    // None of these four combinations may change the text: two digits with a modifier, the paste
    // shortcut, and Shift+Backspace, which would otherwise delete the 2.
    QTest::keyClick(c, Qt::Key_3, Qt::ControlModifier);
    QTest::keyClick(c, Qt::Key_4, Qt::AltModifier);
    QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(c, Qt::Key_Backspace, Qt::ShiftModifier);
    QCOMPARE(c->text(), QStringLiteral("12"));
    QSignalSpy invio(c, &CampoValore::Invio);
    // Enter counts only without modifiers: Shift+Return sends no `Invio`, and the plain key sends
    // exactly one.
    QTest::keyClick(c, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(invio.count(), 0);
    QTest::keyClick(c, Qt::Key_Return);
    QCOMPARE(invio.count(), 1);
}

void TestCampi::uscita_data()
{
    QTest::addColumn<QString>("riferimento");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("rosso");
    // A leading space in the typed text empties the box first, as in `tasti`. Left empty, the box
    // becomes 0, which differs from the running 5, so it turns red.
    QTest::newRow("vuoto diventa zero, rosso") << "       5" << " " << "       0" << true;
    QTest::newRow("vuoto e riferimento zero") << "       0" << " " << "       0" << false;
    // A blank running value compares as 0, so an emptied box is not marked as changed.
    QTest::newRow("riferimento non letto vale zero") << "        " << " " << "       0" << false;
    // The text is normalised before it is judged: 0012 becomes 12, equal to the running value, so
    // there is no red.
    QTest::newRow("zeri in testa") << "      12" << " 0012" << "      12" << false;
    QTest::newRow("cambiato") << "       5" << " 6" << "       6" << true;
    QTest::newRow("non toccato") << "      25" << "" << "      25" << false;
}

void TestCampi::uscita()
{
    QFETCH(QString, riferimento);
    QFETCH(QString, digitato);
    QFETCH(QString, testo);
    QFETCH(bool, rosso);
    Ospite o;
    QVERIFY(o.pronta());
    DescrParametro r;
    r.Formato = QStringLiteral("#0");
    r.ValoreRAM = riferimento;
    auto* c = new CampoValore(&o.finestra);
    auto* altro = new QLineEdit(&o.finestra);
    c->Lego(&r, [&r] { return r.ValoreRAM; });
    // The box starts with the same text as the running value, so any red at the end comes from
    // what was typed.
    c->setText(riferimento);
    c->show();
    altro->show();
    c->setFocus();
    // Getting the focus trims the text to the bare number.
    QCOMPARE(c->text(), riferimento.trimmed());
    // Drops any selection and puts the cursor after the last digit, so that typing does not
    // replace selected text.
    c->end(false);
    Digito(c, digitato);
    // Moving the focus is what runs the leaving step; before it the text is still the bare typed
    // number.
    altro->setFocus();
    QCOMPARE(c->text(), testo);
    QCOMPARE(c->AspettoAttuale() == Aspetto::Rosso, rosso);
}

void TestCampi::rossoResta()
{
    // Typed back to the running value, a red box stays red until a write
    // paints it white.
    Ospite o;
    QVERIFY(o.pronta());
    DescrParametro r;
    r.ValoreRAM = QStringLiteral("       5");
    auto* c = new CampoValore(&o.finestra);
    auto* altro = new QLineEdit(&o.finestra);
    c->Lego(&r, [&r] { return r.ValoreRAM; });
    c->setText(r.ValoreRAM);
    c->show();
    altro->show();
    c->setFocus();
    Digito(c, QStringLiteral(" 6"));
    altro->setFocus();
    QCOMPARE(c->AspettoAttuale(), Aspetto::Rosso);
    c->setFocus();
    // The box again equals the running 5, yet leaving it does not clear the red: leaving can set
    // the colour, and here only `Imbianco` takes it away.
    Digito(c, QStringLiteral(" 5"));
    altro->setFocus();
    QCOMPARE(c->text(), QStringLiteral("       5"));
    QCOMPARE(c->AspettoAttuale(), Aspetto::Rosso);
    c->Imbianco();
    QCOMPARE(c->AspettoAttuale(), Aspetto::Bianco);
}

void TestCampi::bloccato()
{
    Ospite o;
    QVERIFY(o.pronta());
    DescrParametro r;
    r.ValoreRAM = QStringLiteral("       5");
    auto* c = new CampoValore(&o.finestra);
    auto* altro = new QLineEdit(&o.finestra);
    c->Lego(&r, [&r] { return r.ValoreRAM; });
    // Differs from the running 5 on purpose: an unlocked box with this text would turn red on
    // leaving, so the test shows that the lock prevails.
    c->setText(QStringLiteral("      99"));
    c->ImpostoBloccato(true);
    c->show();
    altro->show();
    QSignalSpy entrata(c, &CampoValore::Entrata);
    QSignalSpy invio(c, &CampoValore::Invio);
    QSignalSpy uscita(c, &CampoValore::Uscita);
    c->setFocus();
    QCOMPARE(entrata.count(), 1);  // grids close also for a locked box
    Digito(c, QStringLiteral(" 1"));
    QTest::keyClick(c, Qt::Key_Backspace);
    QTest::keyClick(c, Qt::Key_Return);
    altro->setFocus();
    QCOMPARE(c->text(), QStringLiteral("      99"));
    // A locked box reports being entered but neither Enter nor leaving. A locked `ComboValore`
    // differs: it still sends `Invio`.
    QCOMPARE(invio.count(), 0);
    QCOMPARE(uscita.count(), 0);
    QCOMPARE(c->AspettoAttuale(), Aspetto::Bloccato);
    // Whitening must not hide the lock: the locked look stays.
    c->Imbianco();
    QCOMPARE(c->AspettoAttuale(), Aspetto::Bloccato);
}

void TestCampi::incollatoDiventaNumero()
{
    Ospite o;
    QVERIFY(o.pronta());
    DescrParametro r;
    auto* c = new CampoValore(&o.finestra);
    auto* altro = new QLineEdit(&o.finestra);
    c->Lego(&r, [&r] { return r.ValoreRAM; });
    c->show();
    altro->show();
    c->setFocus();
    // `insert` goes round the key filter, so letters do get in and only leaving can remove them.
    // The leading number is kept, 12, and the 4 after the letters is lost.
    c->insert(QStringLiteral("12abc4"));  // as a paste from the context menu
    altro->setFocus();
    QCOMPARE(c->text(), QStringLiteral("      12"));
    c->setFocus();
    // The selection makes the next insert replace the old 12. With no leading digits left, the
    // result is 0.
    c->selectAll();
    c->insert(QStringLiteral("xyz"));
    altro->setFocus();
    QCOMPARE(c->text(), QStringLiteral("       0"));
}

void TestCampi::limitiLegati()
{
    // The cut-off pair: the enable rpm left at 4000 makes the exit rpm's
    // upper limit 3999; the exit rpm left at 1200 the enable rpm's lower 1201.
    Ospite o;
    QVERIFY(o.pronta());
    DescrParametro abilita, uscita;
    abilita.LimiteInf = 1000;
    abilita.LimiteSup = 8000;
    uscita.LimiteInf = 900;
    uscita.LimiteSup = 8000;
    auto* a = new CampoValore(&o.finestra);
    auto* u = new CampoValore(&o.finestra);
    a->Lego(&abilita, [] { return QString(); });
    u->Lego(&uscita, [] { return QString(); });
    // The first box is the one whose leaving triggers the link, the second the one whose bound
    // moves. The offset of one keeps the two values from ever being allowed equal.
    LegoLimite(a, u, QualeLimite::Sup, -1);
    LegoLimite(u, a, QualeLimite::Inf, +1);
    a->show();
    u->show();
    a->setFocus();
    Digito(a, QStringLiteral("4000"));
    u->setFocus();
    // The bound is written into the target's `DescrParametro`, and its tooltip follows at once,
    // before that box is edited.
    QCOMPARE(uscita.LimiteSup, 3999.0);
    QVERIFY(u->toolTip().endsWith(QStringLiteral("3999")));
    Digito(u, QStringLiteral("1200"));
    // Going back to the first box is what leaves the second, so the opposite link runs only now.
    a->setFocus();
    QCOMPARE(abilita.LimiteInf, 1201.0);
    QVERIFY(a->toolTip().startsWith(QStringLiteral("1201")));
    // Only the lower bound has moved; the upper one is still the 8000 set at the start.
    QCOMPARE(a->toolTip(), QStringLiteral("1201 - 8000"));
}

void TestCampi::combo()
{
    Ospite o;
    QVERIFY(o.pronta());
    DescrParametro r;
    // For a combo the running value is an item index in text form, so this means the second item.
    r.ValoreRAM = QStringLiteral("       1");
    auto* c = new ComboValore(&o.finestra);
    auto* altro = new QLineEdit(&o.finestra);
    c->Lego([&r] { return r.ValoreRAM; });
    c->ImpostoVoci({QStringLiteral("Positiva"), QStringLiteral("Negativa")});
    c->show();
    altro->show();
    QSignalSpy scelta(c, &ComboValore::Scelta);
    // A choice made from code also sends `Scelta`, just as the out-of-range one below does, with
    // -1.
    c->Scelgo(1);
    QCOMPARE(scelta.count(), 1);
    c->Scelgo(7);  // out of the items: no choice
    QCOMPARE(c->currentIndex(), -1);
    QCOMPARE(scelta.last().at(0).toInt(), -1);
    // Puts back the index that equals the running value, so that leaving the combo later finds
    // nothing changed.
    c->Scelgo(1);
    c->setFocus();
    // In a plain Qt combo a P would jump to "Positiva" and a space would open the list.
    QTest::keyClicks(c, QStringLiteral("Pp "));  // typing never changes the choice
    QCOMPARE(c->currentIndex(), 1);
    QSignalSpy invio(c, &ComboValore::Invio);
    QTest::keyClick(c, Qt::Key_Return);
    QCOMPARE(invio.count(), 1);
    altro->setFocus();
    QCOMPARE(c->AspettoAttuale(), Aspetto::Bianco);
    c->setFocus();
    // The arrow keys do change the choice. Index 0 differs from the running 1, so leaving turns
    // the combo red.
    QTest::keyClick(c, Qt::Key_Up);
    QCOMPARE(c->currentIndex(), 0);
    altro->setFocus();
    QCOMPARE(c->AspettoAttuale(), Aspetto::Rosso);
}

void TestCampi::comboBloccata()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* c = new ComboValore(&o.finestra);
    c->ImpostoVoci({QStringLiteral("A"), QStringLiteral("B")});
    c->Scelgo(0);
    c->ImpostoBloccato(true);
    c->show();
    c->setFocus();
    // From item 0 there is one below to move to, so an unlocked combo would change here.
    QTest::keyClick(c, Qt::Key_Down);
    QTest::mouseClick(c, Qt::LeftButton);
    QCOMPARE(c->currentIndex(), 0);
    QCOMPARE(c->AspettoAttuale(), Aspetto::Bloccato);
    // Enter still asks to move on; the page decides whether it can.
    QSignalSpy invio(c, &ComboValore::Invio);
    QTest::keyClick(c, Qt::Key_Return);
    QCOMPARE(invio.count(), 1);
}

void TestCampi::barra()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* b = new BarraMin(&o.finestra);
    b->show();
    b->setFocus();
    QCOMPARE(b->minimum(), 1);
    QCOMPARE(b->maximum(), 10);
    // Digits, spaces and letters leave the bar at its minimum; an arrow key moves it by one, from
    // 1 to 2.
    QTest::keyClicks(b, QStringLiteral("9 a"));
    QCOMPARE(b->value(), 1);
    QTest::keyClick(b, Qt::Key_Right);
    QCOMPARE(b->value(), 2);
    QSignalSpy invio(b, &BarraMin::Invio);
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(invio.count(), 1);
}

void TestCampi::ordineInvio()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* a = new CampoValore(&o.finestra);
    auto* b = new CampoValore(&o.finestra);
    auto* c = new CampoValore(&o.finestra);
    a->show();
    b->show();
    c->show();
    bool versoC = false;
    OrdineInvio ordine;
    // This target is a function, asked at each Enter, so changing `versoC` later redirects the
    // same link without registering it again.
    ordine.Aggiungo(a, [&]() -> QWidget* { return versoC ? c : b; });
    ordine.Aggiungo(b, c);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(b->hasFocus());
    // A target that cannot take the focus leaves it where it is.
    c->setEnabled(false);
    QTest::keyClick(b, Qt::Key_Return);
    QVERIFY(b->hasFocus());
    // Enabled again before it is hidden, so that each of the two obstacles is tried on its own.
    c->setEnabled(true);
    c->hide();
    QTest::keyClick(b, Qt::Key_Return);
    QVERIFY(b->hasFocus());
    // The target must be visible again here, or the last step would fail for the reason just
    // tested and not because of the redirection.
    c->show();
    a->setFocus();
    versoC = true;
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(c->hasFocus());
}

// A full GUI application is needed here, since the tests create widgets and move the focus.
QTEST_MAIN(TestCampi)
#include "test_campi.moc"
