#pragma once

namespace sw {
class PersistentLocalScript;

/// The persistent object's upkeep of its two dialogs, run each frame through ManualUpdate:
/// creates and shows a requested dialog, destroys it once answered and carries out the answer
/// (quit, open the store page or the privacy policy, record the advertising consent).
/// install() registers the dialog templates and hands these steps to the persistent object.
class DialogKeeper final {
  public:
    DialogKeeper() = delete;
    static void install();
    static void registerTemplates();
    static void MaintainYesNoDialog(PersistentLocalScript& p);
    static void MaintainGDPR(PersistentLocalScript& p);
    static void HandleReceivedMessageFromGDPRDialog(PersistentLocalScript& p);
    static void DestroyDialogs(PersistentLocalScript& p);
};

}  // namespace sw
