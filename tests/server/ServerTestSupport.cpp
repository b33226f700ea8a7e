#include "ServerTestSupport.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/UserSaveData.h"

namespace server_test {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

HttpResult Perform(CURL* curl, const std::string& url, const std::string& caFile) {
    HttpResult result;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        result.error = curl_easy_strerror(rc);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    }
    curl_easy_cleanup(curl);
    return result;
}

bool Run(const std::string& command, const std::string& logFile) {
    return std::system((command + " >>" + logFile + " 2>&1").c_str()) == 0;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "oak-save-server-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

TestCertificates MakeTestCertificates(const TempDir& dir) {
    TestCertificates certs{dir.File("ca.crt"), dir.File("server.crt"), dir.File("server.key"), {}};
    const std::string log = dir.File("openssl.log");
    const std::string ext = dir.File("server.ext");
    std::ofstream(ext)
        << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const bool ok =
        Run("openssl req -x509" + ec + " -keyout " + dir.File("ca.key") + " -out " + certs.caFile +
                " -days 2 -subj /CN=Oakwarden-test-CA",
            log) &&
        Run("openssl req" + ec + " -keyout " + certs.keyFile + " -out " + dir.File("server.csr") +
                " -subj /CN=127.0.0.1",
            log) &&
        Run("openssl x509 -req -in " + dir.File("server.csr") + " -CA " + certs.caFile + " -CAkey " +
                dir.File("ca.key") + " -CAcreateserial -out " + certs.certFile + " -days 2 -extfile " + ext,
            log);
    if (!ok) {
        std::ifstream in(log);
        certs.error = "openssl failed: " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return certs;
}

std::string Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += Escape(name) + "=" + Escape(value);
    }
    return out;
}

HttpResult HttpGet(const std::string& url, const std::string& caFile) {
    CURL* curl = curl_easy_init();
    if (!curl) return {0, "", "curl_easy_init failed"};
    return Perform(curl, url, caFile);
}

HttpResult HttpPostForm(const std::string& url, const std::string& caFile, const std::string& body) {
    CURL* curl = curl_easy_init();
    if (!curl) return {0, "", "curl_easy_init failed"};
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    return Perform(curl, url, caFile);
}

std::string SampleRecord(int coins, int items) {
    std::string json =
        "{\"Tutorial\":1,\"countStart\":3,\"key_sound\":1,\"key_stage\":12,\"key_stageDragon\":0,";
    json += "\"totalCoin\":" + std::to_string(coins) + ",\"totalDiamond\":250,\"totalStars\":30,";
    json += "\"levelHero\":[5,3,1,1,1,1,1,1,1,1,1],\"allHeroBattle\":[0,1,-1,-1],";
    json += "\"levelSkilHero\":[{\"x\":1.0,\"y\":1.0,\"z\":1.0,\"w\":0.0}],\"ItemBags\":[";
    for (int i = 0; i < items; ++i) {
        if (i) json += ',';
        json += "{\"ItemID\":" + std::to_string(i) + ",\"TypeOfItem\":" + std::to_string(i % 35) +
                ",\"LevelItem\":1,\"isUse\":0}";
    }
    json += "]}";
    return json;
}

std::string LateGameRecord(int items) {
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    GameManager::Tutorial = 11;
    GameManager::countStart = 1;
    GameManager::key_stage = GameManager::kNormalStages;
    GameManager::key_stageDragon = 87;
    GameManager::totalCoin = 2147000000;
    GameManager::totalDiamond = 1999999;
    GameManager::totalStars = 360;
    GameManager::levelCastle = 100;
    GameManager::countListItem = items;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        GameManager::levelHero[h] = 150;
        GameManager::levelStarHero[h] = 5;
        GameManager::soulStone[h] = 12345;
        GameManager::levelSkilHero[h] = {10, 10, 10, 1};
        DataController::HeroesBag.push_back(
            HeroesBag::Create(h, h * 6, h * 6 + 1, h * 6 + 2, h * 6 + 3, h * 6 + 4, h * 6 + 5));
    }
    GameManager::levelTalent.fill(5);
    GameManager::levelTotem.fill(5);
    GameManager::key_star.fill(3);
    GameManager::BonusSignIn.fill(2);
    GameManager::allHeroBattle = {10, 9, 8, 7};
    for (int t = 0; t < GameManager::kItemTypes; ++t)
        DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
    for (int i = 0; i < items; ++i) {
        const bool worn = i < GameManager::kHeroCount * HeroesBag::kSlotCount;
        DataController::ItemBags.push_back(
            ItemController::Create(i, i % GameManager::kItemTypes, 1 + i % 20, worn ? 1 : 0));
    }
    std::string json = UserSaveData::Build();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    return json;
}

}  // namespace server_test
