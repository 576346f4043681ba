#pragma once
// Small helpers of the dialog tests: a whole file read or written, and a
// list item picked with the arrow keys, as the user does.
#include <QComboBox>
#include <QFile>
#include <QtTest>

inline QByteArray Contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Scrivo(const QString& percorso, const QByteArray& testo)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

inline void Scelgo(QComboBox* lista, const QString& voce)
{
    const int dove = lista->findText(voce);
    QVERIFY(dove >= 0);
    lista->setFocus();
    if (lista->currentIndex() < 0)
        QTest::keyClick(lista, Qt::Key_Down);
    while (lista->currentIndex() < dove)
        QTest::keyClick(lista, Qt::Key_Down);
    while (lista->currentIndex() > dove)
        QTest::keyClick(lista, Qt::Key_Up);
}
