#pragma once
// The hidden raw memory views that Ctrl+Alt+E and Ctrl+Alt+R open from the
// live window, behind the access-code window. Provided by the ECU memory
// tools; until they are connected the keys do nothing.
class VisteMemoria {
public:
    enum Vista { EEPROM, RAM };
    virtual ~VisteMemoria() = default;
    // Shows the access-code window modally; true when the code typed opens
    // that view. An empty or wrong code gives false and says nothing.
    virtual bool ChiedoAccesso(Vista vista) = 0;
    // Shows the view modally; returns when the user has closed it.
    virtual void MostroVista(Vista vista) = 0;
};
