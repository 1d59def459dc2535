// The RDS fields and their upload, carried out by the RDS panel.
#include "app/TfoMain.h"
#include "app/playout/PlayoutLink.h"
#include "app/rds/RdsPanel.h"
#include "card/PCICard.h"

namespace tarvix {

void TfoMain::RdsEditChange(QObject* sender) {
    rds_->StoreText(sender);
}

void TfoMain::RdsListChange(QObject* sender) {
    rds_->StoreList(sender);
}

void TfoMain::Button1Click(QObject* /*sender*/) {
    // An upload during a song keeps the song's text: the card gets what is on the air.
    rds_->Upload([this](const std::string& name, const std::string& value) {
        const std::string onAir = OnAirValue(name, value);
        SendRdsItem(name, onAir);
        const std::optional<playout::Item> item = playout::ItemNamed(name);
        if (playout_ && item) playout_->NoteUploaded(*item, onAir);
    });
}

void TfoMain::SendRdsItem(const std::string& name, const std::string& value) {
    card_->PutRdsItem(name, value);
}

}  // namespace tarvix
