#include "varkel/climate/weatherserver.h"

#include <mutex>

#include "varkel/house/house.h"

namespace {

std::mutex g_lock;
std::optional<CTemp> g_current;
std::optional<CForecast> g_forecast;
CQMString g_conditions;

}  // namespace

bool CWeatherServer::CurrentTemp(CTemp* temp) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_current) return false;
    if (temp) *temp = *g_current;
    return true;
}

void CWeatherServer::SetCurrentTemp(const std::optional<CTemp>& temp) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_current = temp;
}

void CWeatherServer::TakeHouse(const CHouse& house) {
    SetCurrentTemp(house.outsideTemp ? std::optional<CTemp>(CTemp(CTemp::kFahrenheit, *house.outsideTemp, 0)) : std::nullopt);
}

CWeatherServer* CWeatherServer::Instance() {
    static CWeatherServer server;
    return &server;
}

std::optional<CForecast> CWeatherServer::CurrentForecast() const {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_forecast;
}

void CWeatherServer::SetCurrentForecast(const std::optional<CForecast>& forecast) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_forecast = forecast;
}

CQMString CWeatherServer::CurrentConditionsPNG() const {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_conditions;
}

void CWeatherServer::SetCurrentConditionsPNG(const CQMString& name) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_conditions = name;
}

CQMString CWeatherServer::ForecastImage(int day) const {
    std::lock_guard<std::mutex> lock(g_lock);
    const CDayForecast* forecast = g_forecast ? g_forecast->DayForecast(day) : nullptr;
    return forecast ? forecast->Image() : CQMString();
}
