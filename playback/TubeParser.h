#pragma once
// The online-video link resolver: a playlist entry may hold the address of a video page rather than of
// a media stream. The video's identifier is taken from the address and a resolver service (its
// address a preference) answers with the title and a direct media address. Anything else, and every
// failure, passes the address through unchanged.
#include <QString>
#include <functional>
#include <memory>

// The video site's two host forms the identifier is looked for under.
struct TTubeHosts {
    QString ShortHost = QStringLiteral("youtu.be");
    QString MainHost = QStringLiteral("youtube.com");
};

// Limits of one request to the service and of the check of the media address.
struct TTubeLimits {
    int ConnectTimeoutMs = 5000;
    int ReadTimeoutMs = 10000;
    qint64 MaxAnswerBytes = 64 * 1024;
    int LivenessTimeoutMs = 2000;
};

struct TTubeAnswer {
    bool Ok = false;
    QString MediaUrl;
    QString Title;
};

class TTubeParser {
public:
    TTubeParser();
    ~TTubeParser();

    QString FFilename;
    QString FTitle;
    void InitDefaults();

    // The video's identifier in a page address; empty when the address is no video page.
    static QString ValidateAndExtract(const QString& url, const TTubeHosts& hosts = {});
    // The service's request for an identifier; empty when the service address is not http(s).
    static QString RequestUrl(const QString& serviceBase, const QString& id, const QString& quality);
    // The title and the media address of the service's answer; only an http(s) media address counts.
    static TTubeAnswer ParseAnswer(const QByteArray& body);
    // Asks the service and checks the media address (blocking: call it off the interface thread).
    static TTubeAnswer TryYoutube(const QString& aurl, const QString& serviceBase, const QString& quality,
                                  const std::function<void(const QString&)>& log,
                                  const TTubeLimits& limits = {});

    // Resolves aurl off the interface thread and calls done on it with the media address and the
    // title (aurl and an empty title on any failure). With no service address, or an address that is
    // no video page, done runs at once. Nothing runs after the parser is gone.
    void ProceedURL(const QString& aurl, const QString& serviceBase, const QString& quality,
                    std::function<void(const QString& file, const QString& title)> done,
                    std::function<void(const QString&)> log);
    // Whether ProceedURL would ask the service for this address.
    static bool NeedsService(const QString& aurl, const QString& serviceBase);

    TTubeLimits Limits;

private:
    // Cleared when the parser goes; read and written on the interface thread only.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};
