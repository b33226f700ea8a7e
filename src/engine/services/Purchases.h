#pragma once
// The store's purchase service, addressed by product name. Results arrive as notifications
// on the main thread, to every registered listener.
#include <functional>
#include <string>
#include <vector>

struct StoreProduct {
    std::string name;  // what the game asks for ("1500 Coins")
    std::string id;    // the store's product id
};

struct PurchaseListener {
    std::function<void(const std::string& productName)> completed;
    std::function<void(const std::string& productName)> failed;
    std::function<void()> restoreCompleted;
    std::function<void()> restoreFailed;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    /// Tells the service which products exist.
    virtual void Initialize(const std::vector<StoreProduct>& products) = 0;
    virtual bool IsInitialized() const = 0;
    /// Starts a purchase; the result comes later as `completed` or `failed`.
    virtual void Purchase(const std::string& productName) = 0;
    virtual void RestorePurchases() = 0;

    /// Returns an id for RemoveListener. Main thread only.
    int AddListener(PurchaseListener listener);
    void RemoveListener(int id);
    size_t ListenerCount() const { return listeners_.size(); }

protected:
    void NotifyCompleted(const std::string& productName);
    void NotifyFailed(const std::string& productName);
    void NotifyRestore(bool ok);

private:
    struct Entry {
        int id;
        PurchaseListener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};
