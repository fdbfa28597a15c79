// AtcProgram: the three windows of the air-traffic demonstration and the
// simulation between them, made as the program starts: the map window
// with its map hook, the 3D view, the simulator and the info panel.
#ifndef DEMOS_ATC_ATCPROGRAM_H
#define DEMOS_ATC_ATCPROGRAM_H

class AtcInfoPanel;
class AtcMapHook;
class AtcSimulator;
class Tav3dInspector;
class TavDirector;
class TavStage;

class AtcProgram
{
public:
    // Makes the windows, not yet shown, and the simulator with the
    // program's settings; every window quits the program when closed.
    explicit AtcProgram(TavDirector* director);
    // Deletes the simulator and the windows.
    ~AtcProgram();
    AtcProgram(const AtcProgram&) = delete;
    AtcProgram& operator=(const AtcProgram&) = delete;

    // Shows the windows, makes the traffic and starts the timer.
    void start();

    TavStage* map() const { return map_; }
    AtcMapHook* hook() const { return hook_; }
    Tav3dInspector* view() const { return view_; }
    AtcSimulator* simulator() const { return simulator_; }
    // Null when the panel file is missing or lacks the "label" toggle.
    AtcInfoPanel* info() const { return info_; }

private:
    TavStage* map_;
    AtcMapHook* hook_;
    Tav3dInspector* view_;
    AtcSimulator* simulator_;
    AtcInfoPanel* info_;
};

#endif
