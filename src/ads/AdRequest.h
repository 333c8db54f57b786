#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What an advert load asks the advertising client for: keywords, whether the audience is to be treated as
// children, and extra key-value settings. Made with its Builder.
class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& keywords() const { return keywords_; }
    // Absent when the request does not say.
    std::optional<bool> childDirected() const { return childDirected_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }

private:
    std::vector<std::string> keywords_;
    std::optional<bool> childDirected_;
    std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
public:
    Builder& addKeyword(std::string keyword);
    Builder& tagForChildDirectedTreatment(bool childDirected);
    Builder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};
