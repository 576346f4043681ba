#include "ConvertoS19.h"

#include "RecordS19.h"

#include <ScritturaFile.h>

#include <QFile>
#include <QFileInfo>

namespace {

using namespace s19;

constexpr char Cifre[] = "0123456789ABCDEF";

void AggiungoHex(QByteArray& testo, int valore, int cifre)
{
    for (int i = cifre - 1; i >= 0; --i)
        testo.append(Cifre[(valore >> (4 * i)) & 15]);
}

// One S1 or S9 line checked whole: even length, hexadecimal digits after
// the kind, a count equal to the bytes that follow it, and the checksum.
bool RigaBenFormata(QByteArrayView riga)
{
    if (riga.size() < 10 || riga.size() % 2 != 0)
        return false;
    const int conteggio = Coppia(riga, 2);
    if (conteggio < 0 || conteggio != (riga.size() - 4) / 2)
        return false;
    unsigned somma = 0;
    for (qsizetype i = 2; i < riga.size(); i += 2) {
        const int b = Coppia(riga, i);
        if (b < 0)
            return false;
        somma += unsigned(b);
    }
    // The checksum byte completes the sum of count, address and data to 0xFF.
    return (somma & 0xFF) == 0xFF;
}

class Conversione {
public:
    explicit Conversione(QByteArray* lavoro) : lavoro_(*lavoro) { lavoro_.clear(); }

    // False when the line refuses the file.
    bool Riga(QByteArrayView riga)
    {
        if (stato_ == Stato::Finito)
            return false;  // after the end line only the end of the file
        if (riga.startsWith("S0"))
            return stato_ == Stato::Attesa;  // a header only before the data
        const bool s1 = riga.startsWith("S1");
        if ((!s1 && !riga.startsWith("S9")) || riga.size() > LunghezzaRiga || !RigaBenFormata(riga))
            return false;
        return s1 ? Dati(riga) : Fine(riga);
    }

    bool Finito() const { return stato_ == Stato::Finito; }

private:
    enum class Stato { Attesa, Raccolta, Alto, Finito };

    bool Dati(QByteArrayView riga)
    {
        const int indirizzo = Coppia(riga, 4) * 256 + Coppia(riga, 6);
        const QByteArrayView dati = riga.sliced(8, riga.size() - 10);
        const int numero = int(dati.size() / 2);
        if (indirizzo + numero > FineMemoria)
            return false;
        switch (stato_) {
        case Stato::Attesa:
            if (indirizzo != InizioArea)
                return false;
            indirizzo_ = InizioArea;
            stato_ = Stato::Raccolta;
            break;
        case Stato::Raccolta: {
            const int fineDati = FineSospesi();
            if (indirizzo < fineDati)
                return false;  // overlapping or out of order
            if (indirizzo == BloccoAlto) {
                // The top block is one record of its own, which the lines
                // inside it fill.
                Scarico();
                indirizzo_ = BloccoAlto;
                stato_ = Stato::Alto;
                break;
            }
            sospesi_.append(2 * (indirizzo - fineDati), 'F');
            break;
        }
        case Stato::Alto: {
            const int fineDati = FineSospesi();
            if (indirizzo < fineDati)
                return false;  // overlapping or out of order
            if (indirizzo >= FineBloccoAlto) {
                // A later run starts at its own address, past the top block.
                Scarico();
                indirizzo_ = indirizzo;
                stato_ = Stato::Raccolta;
                break;
            }
            // Short lines of the top block: 0xFF where no line gives a byte.
            sospesi_.append(2 * (indirizzo - fineDati), 'F');
            break;
        }
        case Stato::Finito:
            return false;
        }
        sospesi_.append(dati.data(), dati.size());
        // Every complete record goes out at once, so that no byte waits
        // behind a gap.
        while (sospesi_.size() >= 2 * ByteDati) {
            ScrivoRecord(indirizzo_, QByteArrayView(sospesi_).first(2 * ByteDati));
            sospesi_.remove(0, 2 * ByteDati);
            indirizzo_ += ByteDati;
        }
        // A line that runs on past the top block: what lies above it is a
        // run that the next lines continue.
        if (stato_ == Stato::Alto && indirizzo_ >= FineBloccoAlto && !sospesi_.isEmpty())
            stato_ = Stato::Raccolta;
        return true;
    }

    int FineSospesi() const { return indirizzo_ + int(sospesi_.size() / 2); }

    bool Fine(QByteArrayView riga)
    {
        if (stato_ != Stato::Raccolta && stato_ != Stato::Alto)
            return false;
        Scarico();
        lavoro_.append(riga.data(), riga.size());
        lavoro_.append(LunghezzaRiga - riga.size(), ' ');
        lavoro_.append("\r\n");
        stato_ = Stato::Finito;
        return true;
    }

    // The pending data, completed with 0xFF, as one last record. A record
    // that would run past the top of memory ends there instead: it starts
    // early, and the bytes before the pending ones are those of the record
    // written before it where that one holds them, 0xFF elsewhere (0xFF
    // leaves erased flash as it is).
    void Scarico()
    {
        if (sospesi_.isEmpty())
            return;
        int inizio = indirizzo_;
        if (inizio + ByteDati > FineMemoria) {
            inizio = FineMemoria - ByteDati;
            QByteArray prima;
            for (int a = inizio; a < indirizzo_; ++a) {
                const int i = a - ultimoIndirizzo_;
                if (ultimiDati_ >= 0 && i >= 0 && i < ByteDati)
                    prima.append(lavoro_.mid(ultimiDati_ + 2 * i, 2));
                else
                    prima.append("FF");
            }
            sospesi_.prepend(prima);
        }
        sospesi_.append(2 * ByteDati - sospesi_.size(), 'F');
        ScrivoRecord(inizio, sospesi_);
        sospesi_.clear();
    }

    void ScrivoRecord(int indirizzo, QByteArrayView dati)
    {
        const qsizetype inizio = lavoro_.size();
        ultimoIndirizzo_ = indirizzo;
        ultimiDati_ = inizio + 8;
        lavoro_.append("S143");
        AggiungoHex(lavoro_, indirizzo, 4);
        lavoro_.append(dati.data(), dati.size());  // the digits as they stand
        AggiungoHex(lavoro_, CalcoloChecksum(QByteArrayView(lavoro_).sliced(inizio + 2)), 2);
        lavoro_.append("\r\n");
    }

    QByteArray& lavoro_;
    Stato stato_ = Stato::Attesa;
    QByteArray sospesi_;  // hexadecimal digits not yet written
    int indirizzo_ = 0;   // address of the first pending byte
    qsizetype ultimiDati_ = -1;  // where the data digits of the record written last begin
    int ultimoIndirizzo_ = 0;    // and its address
};

QByteArrayView Rifilo(QByteArrayView riga)
{
    while (!riga.isEmpty() && riga.front() == ' ')
        riga = riga.sliced(1);
    while (!riga.isEmpty() && riga.back() == ' ')
        riga.chop(1);
    return riga;
}

}  // namespace

int ConvertoTestoS19(QByteArrayView ingresso, QByteArray* lavoro)
{
    if (ingresso.isEmpty())
        return S19Assente;
    if (ingresso.size() > LimiteIngresso)
        return S19Rifiutato;
    lavoro->reserve(ingresso.size() * 3 / 2);
    Conversione conversione(lavoro);
    qsizetype da = 0;
    while (da < ingresso.size()) {
        qsizetype a = ingresso.indexOf('\n', da);
        if (a < 0)
            a = ingresso.size();
        QByteArrayView riga = ingresso.sliced(da, a - da);
        if (riga.endsWith('\r'))
            riga.chop(1);  // CR LF and LF end a line alike
        da = a + 1;
        if (!conversione.Riga(Rifilo(riga)))
            return S19Rifiutato;
    }
    return conversione.Finito() ? S19Convertito : S19Rifiutato;
}

int ConvertoS19(const QString& percorso, const QString& fileLavoro)
{
    const QFileInfo info(percorso);
    if (!info.isFile() || info.size() == 0)
        return S19Assente;
    if (info.size() > LimiteIngresso)
        return S19Rifiutato;
    QFile ingresso(percorso);
    if (!ingresso.open(QIODevice::ReadOnly))
        return S19Rifiutato;
    const QByteArray testo = ingresso.read(LimiteIngresso + 1);
    QByteArray lavoro;
    const int esito = ConvertoTestoS19(testo, &lavoro);
    if (esito != S19Convertito)
        return esito == S19Assente ? S19Assente : S19Rifiutato;
    if (!platform::ScrivoFileIntero(fileLavoro, lavoro))
        return S19Rifiutato;
    return S19Convertito;
}
