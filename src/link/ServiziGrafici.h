#pragma once
// What the link uses of the live-data window `Grafici`. The samples, queues,
// ring and channel descriptors live in the link (DatiVivi); these are the
// window's own shares of the work.
class ServiziGrafici {
public:
    virtual ~ServiziGrafici() = default;
    // The window's share of clearing the charts: deletes the chart files, ends
    // a running recording (writing out its queued samples first, or telling
    // the user they could not be; then the toolbar's "close file" command),
    // clears the charts and redraws their axes. The link then empties the
    // recording queue and forgets the file.
    virtual void AzzeroGrafici() = 0;
    // Appends the queued chart samples to the chart files. The link empties
    // the queue afterwards.
    virtual void ScrivoFileGrafici() = 0;
    // Writes the queued samples into the recording file. The link empties the
    // queue afterwards, also when the writing failed.
    virtual void ScrivoFileDati() = 0;
};
