// The RDS fields and their upload, carried out by the RDS panel.
#include "app/TfoMain.h"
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
    rds_->Upload(
        [this](const std::string& name, const std::string& value) { SendRdsItem(name, value); });
}

void TfoMain::SendRdsItem(const std::string& name, const std::string& value) {
    card_->PutRdsItem(name, value);
}

}  // namespace tarvix
